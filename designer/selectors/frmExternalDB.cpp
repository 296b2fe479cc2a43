/*
 * Edits the settings of an external selector and stores them as the text of one stream. LoadData
 * splits a stream into the boxes and the field list and remembers its path; Apply checks the
 * entries, writes the new text, removes or replaces the old stream and then brings the project
 * tree into line. An empty streamPath_ stands for a new selector, and every successful Apply moves
 * it to the stream just written. The password line is tracked apart from its box, so that a line
 * that cannot be read here can still be stored again unchanged.
 */
#include "selectors/frmExternalDB.h"

#include <algorithm>
#include <cctype>

#include "forms/FormLayout.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "model/ErrorReporter.h"
#include "protect/Protect.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr const char* kApply = "frmExternalDB.cmdApply_Click";
constexpr const char* kLoadData = "frmExternalDB.LoadData";
// Where an unchanged selector's new text is written before it replaces the old.
constexpr const char* kScratch = "~Apply";

// Compares without regard to case, so "DB.Cars" equals "db.cars"; names of different length are
// unequal. The casts matter because std::tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Drops the storage prefix, so "\Databases\External\db.cars" gives "db.cars". The path must start
// with that prefix: it is cut by length, not checked.
std::string NameOf(const std::string& path) { return path.substr(std::string(kExternalStorage).size()); }

// Null when the host has no storage file; LoadData and Apply then leave without doing anything.
std::shared_ptr<ledgro::CFilesIO> Files(IExternalSelectorHost& host) {
  ledgro::CLedgro* storage = host.StorageFile();
  return storage ? storage->CFilesIO() : nullptr;
}

// The label of a box without its colon, as a message names the field.
std::string FieldName(const forms::Label& label) {
  std::string name = label.Caption();
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

void Warn(const std::string& text) { forms::MsgBox(text, forms::vbExclamation, resources::LoadResString(10930)); }

}  // namespace

frmExternalDB::frmExternalDB(IExternalSelectorHost& host) : host_(host) {
  DesignDialog(*this, "frmExternalDB", 3, 5535, 6615);
  struct Row {
    const char* label;
    const char* box;
    std::shared_ptr<forms::Label>* l;
    std::shared_ptr<forms::TextBox>* t;
  };
  // Each row holds the addresses of the member pointers, so the loop below fills the members
  // themselves while it places the controls.
  const Row rows[] = {{"lblTableName", "txtTableName", &lblTableName, &txtTableName},
                      {"lblDBName", "txtDBName", &lblDBName, &txtDBName},
                      {"lblDBServer", "txtDBServer", &lblDBServer, &txtDBServer},
                      {"lblDBPort", "txtDBPort", &lblDBPort, &txtDBPort},
                      {"lblDriver", "txtDriver", &lblDriver, &txtDriver},
                      {"lblDriverLocation", "txtDriverLocation", &lblDriverLocation, &txtDriverLocation},
                      {"lblUser", "txtUser", &lblUser, &txtUser},
                      {"lblPassword", "txtPassword", &lblPassword, &txtPassword}};
  float top = 120;
  for (const Row& r : rows) {
    *r.l = Place<forms::Label>(*this, r.label, 120, top + 45, 1695, 255);
    *r.t = Place<forms::TextBox>(*this, r.box, 1920, top, 3495, 315);
    top += 420;
  }
  txtPassword->setPasswordChar("*");
  // Changes made by Reset and LoadData are not edits: both raise filling_ around their own setText
  // calls. PasswordLineToStore relies on this to tell a typed password from a loaded one.
  txtPassword->Change.connect([this] {
    if (!filling_) passwordEdited_ = true;
  });
  frameUsedFields = Place<forms::Frame>(*this, "frameUsedFields", 120, top + 60, 5295, 2535);
  PlaceAll(*frameUsedFields, {
                                 {lstUsedField, "lstUsedField", 120, 300, 3735, 2055},
                                 {cmdAdd, "cmdAdd", 3975, 300, 1095, 375},
                                 {cmdRemove, "cmdRemove", 3975, 780, 1095, 375},
                             });
  // Eight rows of 420 from 120 leave top at 3480, so the frame starts at 3540, the buttons at
  // 6255, and the client area is 6750 high.
  const float buttons = top + 60 + 2535 + 180;
  cmdOK = Place<forms::CommandButton>(*this, "cmdOK", 1920, buttons, 1095, 375);
  cmdCancel = Place<forms::CommandButton>(*this, "cmdCancel", 3120, buttons, 1095, 375);
  cmdApply = Place<forms::CommandButton>(*this, "cmdApply", 4320, buttons, 1095, 375);
  setClientSize(5535, buttons + 375 + 120);
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  cmdApply->Click.connect([this] { cmdApply_Click(); });
  cmdAdd->Click.connect([this] { cmdAdd_Click(); });
  cmdRemove->Click.connect([this] { cmdRemove_Click(); });
  // The writer used unless setStreamWriter replaces it. Load comes first because the two calls
  // after it name no path and work on the loaded stream.
  writer_ = [](ledgro::CFilesIO& files, const std::string& path, const std::string& text) {
    files.Load(path);
    files.PutInFile(automation::Variant(text), 0);
    files.CloseLoadedFile();
  };
}

void frmExternalDB::Form_Load() {
  using resources::LoadResString;
  Trap("frmExternalDB.Form_Load", [&] {
    setCaption(LoadResString(10930));
    // The labels take consecutive strings, 10931 to 10938, so the order of this list must match
    // the string table.
    int32_t id = 10931;
    for (auto* l :
         {&lblTableName, &lblDBName, &lblDBServer, &lblDBPort, &lblDriver, &lblDriverLocation, &lblUser, &lblPassword})
      (*l)->setCaption(LoadResString(id++));
    frameUsedFields->setCaption(LoadResString(10939));
    cmdAdd->setCaption(LoadResString(13002));
    cmdRemove->setCaption(LoadResString(13003));
    cmdOK->setCaption(LoadResString(13000));
    cmdCancel->setCaption(LoadResString(13001));
    cmdApply->setCaption(LoadResString(13009));
  });
  // Loading empties the dialog, so LoadData has to come after it or its values are lost. It stands
  // outside the Trap and runs even when a caption fails.
  Reset();
  forms::Form::Form_Load();
}

// Returns the dialog to the state of a new selector. With streamPath_ empty, the next Apply
// creates a stream and has no old one to remove.
void frmExternalDB::Reset() {
  filling_ = true;
  for (auto* t :
       {&txtTableName, &txtDBName, &txtDBServer, &txtDBPort, &txtDriver, &txtDriverLocation, &txtUser, &txtPassword})
    (*t)->setText("");
  filling_ = false;
  lstUsedField->Clear();
  mOldTableName.clear();
  mOldDBName.clear();
  streamPath_.clear();
  storedPasswordLine_.clear();
  storedPasswordForm_ = PasswordForm::Empty;
  passwordEdited_ = false;
}

void frmExternalDB::LoadData(const std::string& path) {
  if (path.empty()) return;
  Trap(kLoadData, [&] {
    auto files = Files(host_);
    if (!files) return;
    // A missing stream stays missing: the selector is new.
    if (!files->Exists(path)) {
      mOldTableName.clear();
      mOldDBName.clear();
      return;
    }
    files->Load(path);
    std::vector<std::string> lines;
    while (!files->EOFStream()) lines.emplace_back(files->GetLineView(lines.empty() ? 0 : -1));
    // The text is split before a box is touched, so a stream that cannot be split leaves the
    // dialog as it was.
    auto settings = SplitExternalSettings(std::move(lines));
    if (!settings) return;
    const auto& s = settings->lines;
    filling_ = true;
    txtTableName->setText(s[0]);
    txtDBName->setText(s[1]);
    txtDBServer->setText(s[2]);
    txtDBPort->setText(s[3]);
    txtDriver->setText(s[4]);
    txtDriverLocation->setText(s[5]);
    txtUser->setText(s[6]);
    PasswordLine password = ReadPasswordLine(s[7]);
    txtPassword->setText(password.password);
    filling_ = false;
    mOldTableName = s[0];
    mOldDBName = s[1];
    streamPath_ = path;
    // Kept exactly as read, so an untouched password goes back unchanged, even one in the Foreign
    // form that cannot be read here.
    storedPasswordLine_ = s[7];
    storedPasswordForm_ = password.form;
    passwordEdited_ = false;
    // The fields are added to what the list already holds, so it has to be empty, as Reset leaves
    // it.
    for (const std::string& field : settings->fields) lstUsedField->AddItem(field);
    if (password.form == PasswordForm::Foreign)
      Warn(
          "The stored password was protected by another user or on another computer and cannot be read here. "
          "Please type the password again.");
  });
  // An error can leave the block above while filling_ is still raised. Without this line, a
  // password typed later would not count as an edit.
  filling_ = false;
}

// Checks the empty names first, then the settings, the fields and the combined name, and stops at
// the first problem, so the user sees one message at a time. True means that nothing may be
// stored.
bool frmExternalDB::Refused() {
  const std::pair<forms::Label*, forms::TextBox*> names[] = {{lblTableName.get(), txtTableName.get()},
                                                             {lblDBName.get(), txtDBName.get()}};
  for (auto [label, box] : names)
    if (box->Text().empty()) {
      Warn("Please enter the " + FieldName(*label) + ".");
      return true;
    }
  // The password is not among these, because what gets stored is its protected form and not the
  // text in the box.
  const std::pair<forms::Label*, forms::TextBox*> settings[] = {{lblTableName.get(), txtTableName.get()},
                                                                {lblDBName.get(), txtDBName.get()},
                                                                {lblDBServer.get(), txtDBServer.get()},
                                                                {lblDBPort.get(), txtDBPort.get()},
                                                                {lblDriver.get(), txtDriver.get()},
                                                                {lblDriverLocation.get(), txtDriverLocation.get()},
                                                                {lblUser.get(), txtUser.get()}};
  for (auto [label, box] : settings)
    if (std::string problem = SettingProblem(FieldName(*label), box->Text()); !problem.empty()) {
      Warn(problem);
      return true;
    }
  for (int32_t i = 0; i < lstUsedField->ListCount(); ++i)
    if (std::string problem = SettingProblem("Accessible Field " + lstUsedField->List(i), lstUsedField->List(i));
        !problem.empty()) {
      Warn(problem);
      return true;
    }
  // The limit applies to both names and the dot together: a database name of 10 characters leaves
  // 20 for the table.
  const std::string name = txtDBName->Text() + "." + txtTableName->Text();
  try {
    ledgro::CheckElementName(name);
  } catch (const automation::Error&) {
    Warn("The name " + name +
         " cannot be used for a Solution Set Selector: it must be at most 31 characters long and hold no \\, /, : "
         "or !.");
    return true;
  }
  return false;
}

// Chooses between the stored line and a newly protected one. A Protected or Foreign line comes
// back as it is when the box was not edited; a typed password is protected and encoded; an emptied
// box gives an empty line, which removes the stored password. noKeyring becomes true only when
// there was a password and protecting it failed.
std::string frmExternalDB::PasswordLineToStore(bool& noKeyring) {
  noKeyring = false;
  // Unedited, the stored line stays as it is, unless it is an old clear
  // password, which is protected now or, like a typed one, left out.
  if (!passwordEdited_ && storedPasswordForm_ != PasswordForm::Clear) return storedPasswordLine_;
  // For an unedited clear password the box holds what LoadData put there, so both cases protect
  // the text of the box.
  const std::string& password = txtPassword->Text();
  if (password.empty()) return {};
  if (auto sealed = protect::Protect(password)) return protect::ToBase64(*sealed);
  noKeyring = true;
  return {};
}

void frmExternalDB::Write(ledgro::CFilesIO& files, const std::string& path, const std::string& text) {
  writer_(files, path, text);
}

// Returns True once the new text is in its stream, even if removing the old stream or updating the
// tree fails afterwards. A refusal, a missing storage file, a name already taken or a failed write
// gives False.
bool frmExternalDB::Apply() {
  if (Refused()) return false;
  bool stored = false;
  Trap(kApply, [&] {
    auto files = Files(host_);
    if (!files) return;
    const std::string table = txtTableName->Text(), database = txtDBName->Text();
    const std::string path = ExternalStreamPath(database, table), name = NameOf(path);
    // A change of case alone counts as the same stream: "db.cars" to "DB.Cars" is in place. It
    // must skip the check below, which could otherwise find the selector's own entry and refuse
    // it.
    const bool inPlace = !streamPath_.empty() && SameName(path, streamPath_);
    // Both places are checked, since a name may be taken in the tree or by a stream.
    if (!inPlace && (host_.ExternalCLExists(name) || files->Exists(path))) {
      Warn("An External Solution Set Selector named " + name + " already exists.");
      return;
    }
    bool noKeyring = false;
    ExternalSettings settings;
    settings.lines = {table,
                      database,
                      txtDBServer->Text(),
                      txtDBPort->Text(),
                      txtDriver->Text(),
                      txtDriverLocation->Text(),
                      txtUser->Text(),
                      PasswordLineToStore(noKeyring)};
    for (int32_t i = 0; i < lstUsedField->ListCount(); ++i) settings.fields.push_back(lstUsedField->List(i));
    const std::string text = ExternalSettingsText(settings);

    // The new text is whole in the document before the old one goes.
    const std::string target = inPlace ? std::string(kExternalStorage) + kScratch : path;
    // If the write fails, the partly written target is removed and the error passed on to the
    // outer Trap. The old stream is still untouched then, and stored stays false.
    try {
      // A scratch stream left from before is removed, because the writer expects a new, empty one.
      if (inPlace && files->Exists(target)) files->Delete(target);
      Write(*files, target, text);
    } catch (...) {
      PassOver("the first failure is the one raised", [&] {
        if (files->Exists(target)) files->Delete(target);
      });
      throw;
    }
    const std::string oldName = streamPath_.empty() ? std::string() : NameOf(streamPath_);
    // In place, the old stream must go before the scratch stream can take its name. Changing
    // "db.cars" to "DB.Cars" writes ~Apply, deletes "db.cars" and renames ~Apply to "DB.Cars", so
    // the new spelling is kept.
    if (inPlace) {
      files->Delete(streamPath_);
      files->Rename(target, name);
    } else if (!streamPath_.empty()) {
      // The new stream is already complete, so a failure to delete the old one is trapped here and
      // does not stop the steps below.
      Trap(kApply, [&] { files->Delete(streamPath_); });
    }
    host_.MarkDirty();
    stored = true;
    // An entry under the old name is renamed if the spelling changed at all. Otherwise, when the
    // tree has neither the old name nor the new one, an entry is added.
    Trap(kApply, [&] {
      if (!oldName.empty() && host_.ExternalCLExists(oldName)) {
        if (oldName != name) host_.RenameExternalCL(oldName, name);
      } else if (!host_.ExternalCLExists(name)) {
        host_.AddExternalCL(name, true);
      }
    });
    // From here on the dialog stands for the stream just written. Without the new streamPath_, a
    // second Apply would find its own stream and refuse it as a duplicate.
    mOldTableName = table;
    mOldDBName = database;
    streamPath_ = path;
    storedPasswordLine_ = settings.lines[7];
    storedPasswordForm_ =
        storedPasswordLine_.empty() ? PasswordForm::Empty : ReadPasswordLine(storedPasswordLine_).form;
    passwordEdited_ = false;
    if (noKeyring)
      Warn("The password was not stored: no keyring is available to protect it. The other settings were stored.");
  });
  return stored;
}

void frmExternalDB::cmdOK_Click() {
  // After a refusal or a failure the dialog stays open with the entries as typed.
  if (Apply()) Unload();
}

void frmExternalDB::cmdCancel_Click() { Unload(); }

void frmExternalDB::cmdAdd_Click() {
  const std::string name = forms::InputBox(resources::LoadResString(10940), resources::LoadResString(10941));
  if (name.empty()) return;
  // The same check that Refused makes, applied here so that a bad field is turned down when it is
  // entered and not only at Apply.
  if (std::string problem = SettingProblem("Accessible Field " + name, name); !problem.empty()) {
    Warn(problem);
    return;
  }
  lstUsedField->AddItem(name);
}

void frmExternalDB::cmdRemove_Click() {
  const int32_t index = lstUsedField->ListIndex();
  // A negative index means that no field is selected.
  if (index >= 0) lstUsedField->RemoveItem(index);
}

}  // namespace designer
