// A page of one input control of each kind on a real window: what the layout
// placed is where the grab shows it, and a click on a list entry answers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include "QtFixture.h"
#include "automation/Conversions.h"

#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/Combo.h"
#include "inputcontrols/Command.h"
#include "inputcontrols/List.h"
#include "inputcontrols/Radio.h"
#include "inputcontrols/StringBox.h"

namespace {
using pagewell_test::Ink;
using pagewell_test::ModelRect;
using pagewell_test::ShownRect;
using PageQtTest = pagewell_test::QtTest;
}  // namespace

TEST_F(PageQtTest, APageOfEveryKindShowsWhatItsLayoutPlacedAndAnswersAClick) {
  forms::Form form;
  form.setClientSize(9000, 7500);

  auto check = form.Add<pagewell::Check>("chk");
  check->Clear();
  check->AddOption("TRUE");
  check->AddAction("!SET X=1");
  check->setCaption("<B>Insured</B> car");
  check->Move(150, 150);

  auto text = form.Add<pagewell::StringBox>("txt");
  text->Clear();
  text->setCaption(0, "Name");
  text->AddAction("!GO 4");
  text->setText("Smith");
  text->Move(150, 600, 4000);

  auto combo = form.Add<pagewell::Combo>("cbo");
  combo->Clear();
  for (const char* e : {"Petrol", "Diesel", "Electric"}) combo->AddItem(0, e);
  combo->setCaption(0, "Fuel");
  combo->Move(150, 1200);

  auto list = form.Add<pagewell::List>("lst");
  list->Clear();
  list->setCaption("<B>Colour</B>");
  for (const char* e : {"Red", "Green", "Blue"}) {
    list->AddOption(e);
    list->AddAction(std::string("!SET C=") + e);
  }
  list->Move(150, 2000);

  auto radio = form.Add<pagewell::Radio>("opt");
  radio->Clear();
  for (const char* e : {"Small", "Medium", "Large"}) radio->AddOption(e);
  radio->SetCaption("Size");
  radio->Move(4500, 2000, 2500);

  auto command = form.Add<pagewell::Command>("cmd");
  command->Clear();
  command->AddOption("TRUE");
  command->AddAction("!GO 9");
  command->setCaption("<B>Quote</B>");
  command->Move(4500, 5000);

  form.Show();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(form);
  ASSERT_TRUE(window);

  const QImage shot = window->grab().toImage();
  const auto file = std::filesystem::path(testing::TempDir()) / "inputcontrols_page.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  const QImage image(QString::fromStdString(file.string()));
  ASSERT_FALSE(image.isNull());

  // Every part stands where the model put it.
  const forms::Control* parts[] = {&check->Box(),          &check->CaptionLabel(),  &text->Field(0),
                                   &text->CaptionLabel(0), &combo->Field(0),        &combo->CaptionLabel(0),
                                   &list->ListBox(),       &list->CaptionLabel(),   &radio->Button(0),
                                   &radio->Button(2),      &radio->OptionLabel(2),  &radio->CaptionLabel(),
                                   &command->Button(),     &command->CaptionLabel()};
  for (const forms::Control* p : parts) EXPECT_EQ(ShownRect(*p, window), ModelRect(*p)) << p->Name();

  // Captions are drawn inside their labels; the lists and fields show their texts.
  const forms::Control* inked[] = {&check->CaptionLabel(), &text->CaptionLabel(0),   &combo->CaptionLabel(0),
                                   &list->CaptionLabel(),  &radio->OptionLabel(0),   &radio->OptionLabel(2),
                                   &radio->CaptionLabel(), &command->CaptionLabel(), &list->ListBox(),
                                   &text->Field(0),        &combo->Field(0)};
  for (const forms::Control* p : inked) EXPECT_GT(Ink(image, ModelRect(*p)), 5) << p->Name();
  // Nothing is drawn right of the check box's caption.
  const QRect afterCheck = ModelRect(*check);
  EXPECT_EQ(Ink(image, QRect(afterCheck.right() + 2, afterCheck.top(), 40, afterCheck.height())), 0);

  // A click on the second entry of the list.
  auto* listWidget = qobject_cast<QListWidget*>(forms_qt::WidgetOf(list->ListBox()));
  ASSERT_TRUE(listWidget);
  EXPECT_EQ(list->GetSelectedOption(), "Red");
  const QRect entry = listWidget->visualItemRect(listWidget->item(1));
  QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
  QApplication::processEvents();
  EXPECT_EQ(list->GetSelectedOption(), "Green");
  EXPECT_EQ(list->GetSelectedAction(), "!SET C=Green");
  EXPECT_EQ(automation::CStr(list->Call("GetSelectedOption")), "Green");
  form.Unload();
}

// A click on a command's caption, which lies over its button, pushes it
// once: the release that reaches the control's own surface is no second push.
TEST_F(PageQtTest, AClickOnACommandsCaptionPushesItOnce) {
  forms::Form form;
  form.setClientSize(4000, 2000);
  auto command = form.Add<pagewell::Command>("cmd");
  command->Clear();
  command->AddOption("TRUE");
  command->AddAction("!CALL \"ADD\"");
  command->setCaption("Add");
  command->Move(600, 600);
  std::vector<std::string> pushed;
  command->ButtonPushed.connect([&](std::string& action) { pushed.push_back(action); });
  form.Show();
  QApplication::processEvents();
  QWidget* label = forms_qt::WidgetOf(command->CaptionLabel());
  ASSERT_TRUE(label && label->isVisible());
  QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(pushed, std::vector<std::string>{"!CALL \"ADD\""});
  // The button's own edge, beside the caption, pushes once too.
  QWidget* button = forms_qt::WidgetOf(command->Button());
  ASSERT_TRUE(button);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(3, button->height() / 2));
  QApplication::processEvents();
  EXPECT_EQ(pushed.size(), 2u);
  form.Unload();
}
