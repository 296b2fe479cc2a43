/*
 * Drives the external selector dialog and the type dialog by setting their controls and calling
 * their handlers, then checks the in-memory document, the project tree, the messages and the log.
 * A typical test goes through Open, Fill and Apply, reads the stream back with host.Text, and
 * opens the same path again to see what loads. The stream holds eight lines in fixed order (table,
 * database, server, port, driver, driver location, user, password), then one line for each field,
 * each ended by CR LF. The key store and the input box hook are process-wide, so the fixture
 * installs both and removes both.
 */
#include <gtest/gtest.h>

#include "ExternalFakes.h"
#include "model/tests/Fakes.h"
#include "selectors/frmCLType.h"
#include "selectors/frmExternalDB.h"

namespace designer::test {
namespace {

// The last part of the path is database, full stop, table. The same "Sales.Orders" is the entry's
// name in the tree.
const std::string kOrders = "\\Databases\\External\\Sales.Orders";
const std::string kItems = "\\Databases\\External\\Sales.Items";

class External : public ModelTest {
 protected:
  External() {
    EXPECT_TRUE(host.document.NewFile());
    // The members, keys among them, are built before this body runs, so the store is ready
    // although it is declared further down.
    protect::SetKeyStore(keys);
    forms::SetInputBoxHook([this](const forms::InputBoxRequest& r) {
      prompts.push_back(r.prompt + "|" + r.title);
      forms::InputBoxAnswer a;
      // Each prompt uses up one queued answer. An empty queue or "<cancel>" answers as Cancel,
      // while a queued empty string is OK with no text; the tests of cmdAdd_Click need both.
      a.ok = !inputs.empty() && inputs.front() != "<cancel>";
      a.text = inputs.empty() || !a.ok ? "" : inputs.front();
      if (!inputs.empty()) inputs.erase(inputs.begin());
      return a;
    });
  }
  // The hook holds this, so it must be gone before the fixture is.
  ~External() override {
    forms::SetInputBoxHook({});
    protect::SetKeyStore(nullptr);
  }
  // A dialog as the selector commands open it: loaded, filled from path.
  std::unique_ptr<frmExternalDB> Open(const std::string& path = {}) {
    auto d = std::make_unique<frmExternalDB>(host);
    d->Load();
    d->LoadData(path);
    return d;
  }
  // Fields go in through cmdAdd_Click, one queued answer to a click. Answers left over in inputs
  // would be taken first, so the queue should be empty here.
  void Fill(frmExternalDB& d, const std::string& table, const std::string& database,
            std::vector<std::string> fields = {}) {
    d.txtTableName->setText(table);
    d.txtDBName->setText(database);
    for (const auto& f : fields) {
      inputs.push_back(f);
      d.cmdAdd_Click();
    }
  }
  std::shared_ptr<MemoryKeys> keys = std::make_shared<MemoryKeys>();
  FakeExternalHost host;
  std::vector<std::string> inputs, prompts;
};

TEST_F(External, OkStoresTenLinesAndTheTreeEntryAndARenameMovesBoth) {
  auto d = Open();
  Fill(*d, "Orders", "Sales", {"Id", "Price"});
  d->txtDBServer->setText("db.example");
  d->txtDBPort->setText("5432");
  d->txtDriver->setText("pg");
  d->txtDriverLocation->setText("/usr/lib/pg.so");
  d->txtUser->setText("ann");
  d->cmdOK_Click();
  EXPECT_FALSE(d->Loaded());
  // The eighth line is there although no password was typed: it keeps Id on line nine, where the
  // fields begin.
  EXPECT_EQ(host.Text(kOrders),
            "Orders\r\nSales\r\ndb.example\r\n5432\r\npg\r\n/usr/lib/pg.so\r\nann\r\n\r\nId\r\nPrice\r\n");
  EXPECT_TRUE(host.dirty);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Add Sales.Orders True"}));
  EXPECT_EQ(prompts, (std::vector<std::string>(2, "Enter Field Name|Accessible Field")));

  // Edited: the table becomes Items.
  d = Open(kOrders);
  // The mOld names say under which name the selector is stored. Apply moves them on after a
  // rename, so the second Apply below counts as a rewrite and not as another rename.
  EXPECT_EQ(d->mOldTableName, "Orders");
  EXPECT_EQ(d->mOldDBName, "Sales");
  EXPECT_EQ(d->lstUsedField->ListCount(), 2);
  d->txtTableName->setText("Items");
  EXPECT_TRUE(d->Apply());
  EXPECT_FALSE(host.Exists(kOrders));
  // Both lines are 5 letters and 2 line end characters, so 14 covers exactly the two names.
  EXPECT_EQ(host.Text(kItems).substr(0, 14), "Items\r\nSales\r\n");
  EXPECT_EQ(host.tree, (std::vector<std::string>{"Sales.Items"}));
  EXPECT_EQ(host.calls.back(), "Rename Sales.Orders Sales.Items");
  EXPECT_EQ(d->mOldTableName, "Items");

  // A second Apply rewrites the stream in place and leaves the tree alone.
  const std::string before = host.Text(kItems);
  d->txtDBPort->setText("5433");
  host.calls.clear();
  EXPECT_TRUE(d->Apply());
  // Old and new port are both 4 characters, so everything but that one digit must match the
  // earlier stream.
  EXPECT_EQ(host.Text(kItems), std::string(before).replace(before.find("5432"), 4, "5433"));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(host.Exists("\\Databases\\External\\~Apply"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(External, EmptySettingsAndNoFieldsGiveEightLinesThatLoadBackEmpty) {
  auto d = Open();
  Fill(*d, "Orders", "Sales");
  ASSERT_TRUE(d->Apply());
  // Two names and six empty lines. Loading goes by position, so an empty setting still takes its
  // line.
  EXPECT_EQ(host.Text(kOrders), "Orders\r\nSales\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  d = Open(kOrders);
  for (auto* t : {&d->txtDBServer, &d->txtDBPort, &d->txtDriver, &d->txtDriverLocation, &d->txtUser, &d->txtPassword})
    EXPECT_EQ((*t)->Text(), "");
  EXPECT_EQ(d->lstUsedField->ListCount(), 0);
  EXPECT_EQ(d->txtTableName->Text(), "Orders");
}

TEST_F(External, APasswordIsStoredSealedOnlyAndLoadsBackAsTyped) {
  auto d = Open();
  Fill(*d, "Orders", "Sales");
  EXPECT_EQ(d->txtPassword->PasswordChar(), "*");
  // The quotes are deliberate: a server name with one is refused, but a password reaches the
  // stream as Base64, which has neither quotes nor line breaks.
  d->txtPassword->setText("s3cret \"pw\"");
  ASSERT_TRUE(d->Apply());
  const std::string text = host.Text(kOrders);
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  std::vector<std::string> lines;
  // Only text before a CR LF counts as a line, so nothing is added for the end of the stream and
  // the password is at index 7.
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 8u);
  auto sealed = protect::FromBase64(lines[7]);
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->substr(0, 4), "PWP1");
  d = Open(kOrders);
  EXPECT_EQ(d->txtPassword->Text(), "s3cret \"pw\"");
  EXPECT_EQ(d->txtPassword->PasswordChar(), "*");
  // An unedited Apply keeps the sealed line byte for byte.
  ASSERT_TRUE(d->Apply());
  EXPECT_EQ(host.Text(kOrders), text);
}

TEST_F(External, AnOldClearPasswordLoadsAndTheNextApplySealsIt) {
  // The eighth line is plain text here. Unlike a sealed line, it must change on an Apply without
  // any edit.
  host.Put(kOrders, "Orders\r\nSales\r\n\r\n\r\n\r\n\r\n\r\nhunter2\r\n");
  auto d = Open(kOrders);
  EXPECT_EQ(d->txtPassword->Text(), "hunter2");
  ASSERT_TRUE(d->Apply());
  EXPECT_EQ(host.Text(kOrders).find("hunter2"), std::string::npos);
  EXPECT_EQ(Open(kOrders)->txtPassword->Text(), "hunter2");
}

TEST_F(External, ABlobOfAnotherKeyShowsEmptyAsksAgainAndStaysUnlessEdited) {
  auto d = Open();
  Fill(*d, "Orders", "Sales");
  d->txtPassword->setText("theirs");
  ASSERT_TRUE(d->Apply());
  const std::string stored = host.Text(kOrders);
  // The fixture and the installed store share this object, so the new key counts from the next
  // Open on.
  keys->key.assign(32, 'k');  // another user's key
  d = Open(kOrders);
  EXPECT_EQ(d->txtPassword->Text(), "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("type the password again"), std::string::npos);
  // The box is empty because the line could not be opened, not because someone cleared it. Apply
  // has to tell the two apart and write the stored line back.
  ASSERT_TRUE(d->Apply());
  EXPECT_EQ(host.Text(kOrders), stored);
  // The old platform's blobs are kept the same way.
  const std::string foreign = protect::ToBase64(
      std::string("\x01\x00\x00\x00\xD0\x8C\x9D\xDF\x01\x15\xD1\x11\x8C\x7A\x00\xC0\x4F\xC2\x97\xEB", 20) + "blob");
  // Written straight into line eight, as no dialog here could produce it. Apply must carry it over
  // as found.
  host.Put(kItems, "Items\r\nSales\r\n\r\n\r\n\r\n\r\n\r\n" + foreign + "\r\n");
  d = Open(kItems);
  EXPECT_EQ(d->txtPassword->Text(), "");
  ASSERT_TRUE(d->Apply());
  EXPECT_NE(host.Text(kItems).find(foreign), std::string::npos);
}

TEST_F(External, WithoutAKeyringAnEditedPasswordIsLeftOutAndTheMessageSaysSo) {
  keys->reachable = false;
  auto d = Open();
  Fill(*d, "Orders", "Sales", {"Id"});
  d->txtPassword->setText("hunter2");
  // Apply still succeeds: a password that cannot be sealed does not hold back the other settings.
  // Its line stays, empty, so Id remains the ninth.
  ASSERT_TRUE(d->Apply());
  EXPECT_EQ(host.Text(kOrders), "Orders\r\nSales\r\n\r\n\r\n\r\n\r\n\r\n\r\nId\r\n");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("no keyring"), std::string::npos);
}

TEST_F(External, WithoutAKeyringAPasswordStoredInTheClearIsLeftOutWithTheSameMessage) {
  keys->reachable = false;
  // Plain text needs no key to load, so the missing key store matters only at Apply, which then
  // drops the password even though it was not edited.
  host.Put(kOrders, "Orders\r\nSales\r\n\r\n\r\n\r\n\r\nann\r\nhunter2\r\nId\r\n");
  auto d = Open(kOrders);
  EXPECT_EQ(d->txtPassword->Text(), "hunter2");
  ASSERT_TRUE(d->Apply());
  EXPECT_EQ(host.Text(kOrders), "Orders\r\nSales\r\n\r\n\r\n\r\n\r\nann\r\n\r\nId\r\n");
  // One message in all, so loading gave none.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("The password was not stored: no keyring"), std::string::npos) << messages[0];
}

TEST_F(External, LoadingAMissingOrShortStreamLeavesTheDialogEmptyAndMakesNothing) {
  auto d = Open(kOrders);
  // Put shows that CFilesIO's Load takes a path with no stream yet, so opening a dialog on a
  // missing path must not leave one behind.
  EXPECT_FALSE(host.Exists(kOrders));
  EXPECT_EQ(d->txtTableName->Text(), "");
  // Seven lines, one short of the eight settings. Nothing is filled in then, not even the two
  // names that are there.
  host.Put(kOrders, "Orders\r\nSales\r\na\r\nb\r\nc\r\nd\r\ne\r\n");
  d = Open(kOrders);
  EXPECT_EQ(d->txtTableName->Text(), "");
  EXPECT_EQ(d->mOldTableName, "");
  // Add with an empty name or Cancel adds nothing; Remove with nothing chosen removes nothing.
  inputs = {"", "<cancel>", "Id"};
  for (int i = 0; i < 3; ++i) d->cmdAdd_Click();
  EXPECT_EQ(d->lstUsedField->ListCount(), 1);
  d->lstUsedField->setListIndex(-1);
  d->cmdRemove_Click();
  EXPECT_EQ(d->lstUsedField->ListCount(), 1);
  d->lstUsedField->setListIndex(0);
  d->cmdRemove_Click();
  EXPECT_EQ(d->lstUsedField->ListCount(), 0);
}

TEST_F(External, SettingsThatCannotBeStoredAreRefusedByNameAndStoreNothing) {
  // message is the part of the text to look for. In the last case "Sales." and 26 letters make 32
  // characters, one over the limit of 31.
  struct Case {
    std::string table, database, server, field, message;
  } cases[] = {
      {"Orders", "", "", "", "Please enter the Database Name."},
      {"", "Sales", "", "", "Please enter the Table Name."},
      {"Orders", "Sales", "a\"b", "", "The Database Server cannot hold a line break or a double quote."},
      {"Orders", "Sales", "a\nb", "", "The Database Server cannot hold a line break or a double quote."},
      {"Orders", "Sales", "", "Pr\"ice", "The Accessible Field Pr\"ice cannot hold a line break or a double quote."},
      {"Orders/2", "Sales", "", "", "The name Sales.Orders/2 cannot be used"},
      {std::string(26, 'T'), "Sales", "", "", "at most 31 characters"},
  };
  for (const Case& c : cases) {
    messages.clear();
    auto d = Open();
    Fill(*d, c.table, c.database);
    d->txtDBServer->setText(c.server);
    // cmdAdd_Click refuses a quote itself, as the end of this test shows, so the field goes around
    // it to reach the check made on OK.
    if (!c.field.empty()) d->lstUsedField->AddItem(c.field);  // as loaded from a stream
    d->cmdOK_Click();
    EXPECT_TRUE(d->Loaded()) << c.message;
    ASSERT_EQ(messages.size(), 1u) << c.message;
    EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    // dirty and tree are not reset between cases, so anything stored by one case would fail the
    // later ones as well.
    EXPECT_FALSE(host.dirty);
    EXPECT_TRUE(host.tree.empty());
  }
  // A field name typed with a quote is refused when added.
  messages.clear();
  auto d = Open();
  inputs = {"a\"b"};
  d->cmdAdd_Click();
  EXPECT_EQ(d->lstUsedField->ListCount(), 0);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(External, ANameAnotherSelectorUsesIsRefusedAndTheTreeKeepsOneEntry) {
  auto first = Open();
  Fill(*first, "Orders", "Sales", {"Id"});
  ASSERT_TRUE(first->Apply());
  const std::string stored = host.Text(kOrders);
  // Opened without a path, so "Sales.Orders" is not its own stored name. A dialog opened on
  // kOrders may apply under that name again.
  auto second = Open();
  Fill(*second, "Orders", "Sales", {"Other"});
  EXPECT_FALSE(second->Apply());
  EXPECT_EQ(host.Text(kOrders), stored);
  EXPECT_EQ(host.tree, (std::vector<std::string>{"Sales.Orders"}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Sales.Orders already exists"), std::string::npos);
}

TEST_F(External, AFailedWriteKeepsTheOldStreamAndLogsNoPartOfThePassword) {
  auto d = Open();
  Fill(*d, "Orders", "Sales");
  d->txtPassword->setText("hunter2");
  ASSERT_TRUE(d->Apply());
  const std::string stored = host.Text(kOrders);
  // The first Apply marked the document, so the flag is cleared to show whether a failed one does.
  host.dirty = false;
  for (const char* table : {"Orders", "Items"}) {  // in place, and moved
    d = Open(kOrders);
    d->txtTableName->setText(table);
    d->txtPassword->setText("hunter3");
    // Stands in for a disk that fills up: five characters get written, then the error comes with
    // the stream still loaded. Apply must catch it, return False and leave neither the fragment
    // nor a changed old stream.
    d->setStreamWriter([](ledgro::CFilesIO& files, const std::string& path, const std::string& text) {
      files.Load(path);
      files.PutInFile(automation::Variant(text.substr(0, 5)), 0);
      throw automation::Error(61, "Ledgro", "Disk full");
    });
    EXPECT_FALSE(d->Apply());
    EXPECT_EQ(host.Text(kOrders), stored) << table;
    EXPECT_FALSE(host.Exists(kItems));
    EXPECT_FALSE(host.Exists("\\Databases\\External\\~Apply"));
    EXPECT_FALSE(host.dirty);
  }
  EXPECT_NE(app.log.Value().find("frmExternalDB.cmdApply_Click"), std::string::npos);
  for (const std::string& log : {app.log.Value(), FileText()}) {
    // "hunter" finds the start of either password, "unter3" the new one with its first letter cut
    // off.
    EXPECT_EQ(log.find("hunter"), std::string::npos);
    EXPECT_EQ(log.find("unter3"), std::string::npos);
  }
}

TEST_F(External, TheTypeDialogPlacesItsFrameAndButtonsAndCancelsUnlessOk) {
  frmCLType d;
  d.Load();
  EXPECT_EQ(d.Caption(), "Solution Set Selector Type");
  EXPECT_TRUE(d.optCL->Value());
  EXPECT_FALSE(d.optExternal->Value());
  EXPECT_EQ(d.lblDescription->Width(), 4335);
  // The height depends on how the text wraps, so only a lower bound is fixed and the positions
  // below are worked out from it: frame 200 under the label, buttons 100 under the frame, form 500
  // past the buttons.
  EXPECT_GT(d.lblDescription->Height(), 600);  // the text wraps
  EXPECT_EQ(d.frameCLType->Top(), d.lblDescription->Top() + d.lblDescription->Height() + 200);
  EXPECT_EQ(d.cmdOK->Top(), d.frameCLType->Top() + d.frameCLType->Height() + 100);
  EXPECT_EQ(d.cmdCancel->Top(), d.cmdOK->Top());
  EXPECT_EQ(d.Height(), d.cmdOK->Top() + d.cmdOK->Height() + 500);
  d.optExternal->UserClick();
  EXPECT_FALSE(d.optCL->Value());
  d.cmdCancel_Click();
  EXPECT_TRUE(d.Cancelled);
  // The flag follows the last button used: OK sets it back after Cancel.
  d.cmdOK_Click();
  EXPECT_FALSE(d.Cancelled);

  // A fresh dialog, closed by the window itself. Having chosen an option does not count as OK.
  frmCLType closed;
  closed.Load();
  closed.optExternal->UserClick();
  closed.UserClose();
  EXPECT_TRUE(closed.Cancelled);
}

}  // namespace
}  // namespace designer::test
