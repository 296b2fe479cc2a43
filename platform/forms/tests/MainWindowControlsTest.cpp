/*
 * Checks the limits of a progress value and a hook that passes on window messages from the forms
 * it watches. Messages are sent straight to the forms, and a connected handler gathers what the
 * hook reports, so whole sequences can be compared. Refused values are read as error numbers
 * through ErrorOf.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "automation/Conversions.h"
#include "forms/Form.h"
#include "forms/MessageHook.h"
#include "forms/ProgressBar.h"

using namespace forms;

TEST(ProgressBar, ValueRunsFromZeroToAHundred) {
  ProgressBar bar;
  for (int16_t v : {0, 42, 100}) {
    bar.setValue(v);
    EXPECT_EQ(bar.Value(), v);
  }
  for (int16_t v : {-1, 101}) EXPECT_EQ(ErrorOf([&] { bar.setValue(v); }), 380) << v;
  EXPECT_EQ(bar.Value(), 100) << "a refused value keeps the one before";
  bar.Let("Text", automation::Variant("42%"));
  EXPECT_EQ(bar.Text(), "42%");
}

TEST(MessageHook, ReportsTheMessagesOfTheFormsItWatchesWhileItIsOn) {
  Form main, other;
  auto hook = main.Add<MessageHook>("GTMsgHook1");
  std::vector<int32_t> got;
  hook->Message.connect([&](int32_t m) { got.push_back(m); });
  EXPECT_EQ(hook->Count(), 1) << "the form it is placed on is watched";
  SendWindowMessage(main, WM_ACTIVATE);
  SendWindowMessage(other, WM_ACTIVATE);  // not watched
  hook->Watch(other);
  // Watching a form twice must not add it twice: the count stays 2 and the next message is
  // reported once.
  hook->Watch(other);
  EXPECT_EQ(hook->Count(), 2);
  SendWindowMessage(other, WM_SHOWWINDOW);
  SendAppActivation();  // each watched window hears it
  // 6 is WM_ACTIVATE from main, 24 is WM_SHOWWINDOW from other, and the two 28s are
  // WM_ACTIVATEAPP, one for each watched form.
  EXPECT_EQ(got, (std::vector<int32_t>{6, 24, 28, 28}));

  got.clear();
  hook->Let("HookEnabled", automation::Variant(false));
  SendWindowMessage(main, WM_ACTIVATE);
  SendAppActivation();
  EXPECT_TRUE(got.empty()) << "switched off it reports nothing";
  hook->setHookEnabled(true);
  hook->Call("Clear");
  EXPECT_EQ(automation::CLng(hook->Get("Count")), 0);
  SendWindowMessage(main, WM_ACTIVATE);
  EXPECT_TRUE(got.empty());
}

TEST(MessageHook, AFormThatEndsIsNoLongerCounted) {
  MessageHook hook;
  EXPECT_EQ(hook.Count(), 0) << "placed on no form, it watches none";
  {
    Form gone;
    hook.Watch(gone);
    EXPECT_EQ(hook.Count(), 1);
  }
  EXPECT_EQ(hook.Count(), 0);
  // Must return without reaching for the destroyed form.
  SendAppActivation();
}
