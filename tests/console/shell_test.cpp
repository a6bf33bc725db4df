// The console shell on the offscreen platform: start-up, menus, model choice, port set-up,
// connection line, routing, shut-down, and how automation errors are met.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QtTest/QTest>
#include <set>

#include "console/app/about_dlg.h"
#include "console/settings/com_setup_dlg.h"
#include "console/dialogs/frame/command_dialog.h"
#include "console/routing/command_table.h"
#include "console_fixture.h"
#include "console/models/model_table.h"
#include "console/settings/options_dlg.h"
#include "console/ui/layout_check.h"

using tovrin::automation::AutomationErrc;
using tovrin::automation::AutomationError;
using tovrin::automation::Variant;
using tovrin::ui::UiServices;

namespace {

// Member ids as the fake sees them. They match the log entries "invoke 69" and "invoke 3" and let
// an answer fail Connect alone.
constexpr int kConnectId = 69, kDisconnectId = 3;

// One character from U+0400 to U+04FF is enough, so a caption that mixes Latin words with
// Bulgarian passes and only a wholly non-Cyrillic one is reported.
bool IsCyrillic(const QString& text) {
  return text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

TEST(ConsoleStartTest, MenuIsBulgarianButTwoItemsAndTheEightCommandsAreGone) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  CMainFrame& frame = console.Frame();
  ASSERT_EQ(frame.dropDownCount(), 13);
  QStringList english;
  for (int p = 0; p < frame.dropDownCount(); ++p) {
    EXPECT_TRUE(IsCyrillic(frame.dropDownCaption(p))) << p;
    // A 0 in the command list is a separator. It has no caption, so the check below skips it.
    for (int command : frame.dropDownCommands(p))
      if (command && !IsCyrillic(frame.commandCaption(command)))
        english << frame.commandCaption(command);
  }
  EXPECT_EQ(english, QStringList({"Read EJ", "Fiscalization"}));
  EXPECT_EQ(frame.commandCaption(32771), "Продажба\tF3");
  EXPECT_EQ(frame.commandCaption(32804), "Служебен внос\\износ");
  for (int command : kDeletedCommands) EXPECT_FALSE(frame.hasCommand(command)) << command;
  // The separators around the deleted items stay.
  EXPECT_EQ(frame.dropDownCommands(11), (std::vector<int>{32854, 0, 32857, 0, 32898}));
}

TEST(ConsoleStartTest, TitleBeforeAndAfterTheModelChoiceAndShownMaximised) {
  ConsoleUnderTest console;
  // The script runs while the model dialog is open, which makes it the one place where the title
  // from before the choice can be seen.
  console.ui.dialogScripts.push_back([&](QDialog& d) {
    EXPECT_EQ(console.Frame().windowTitle(), "Tovrinbench - Bulgaria XXXXX");
    auto& dialog = static_cast<COptionsDlg&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Настройки");
    // Asked through the first button of the group, index gives the position of the chosen button,
    // so 8 means the ninth entry of the model table.
    EXPECT_EQ(dialog.index(kPrinterModels[0].button), 8) << "model 8 preselected";
    EXPECT_FALSE(dialog.controlShown(COptionsDlg::kRestaurant));
    for (const PrinterModel& m : kPrinterModels)
      EXPECT_EQ(dialog.controlEnabled(m.button), m.selectable) << m.name;
    dialog.click(1065);
    dialog.click(COptionsDlg::kRestaurant);
    dialog.click(1);
  });
  // InitInstance only posts the model prompt, so the maximised window can be checked before
  // processEvents lets the dialog run. Start is not used because it would queue its own script.
  ASSERT_TRUE(console.app->InitInstance());
  EXPECT_TRUE(console.Frame().isMaximized());
  QApplication::processEvents();
  EXPECT_EQ(console.Frame().windowTitle(), "Tovrinbench - Bulgaria Verkon Nimbo Restaurant");
  EXPECT_EQ(g_deviceModel, 4);
  EXPECT_EQ(g_restaurantMode, 1);
  EXPECT_EQ(g_defaultTaxGroup, "Б");
}

TEST(ConsoleStartTest, CancellingTheModelPromptEndsTheConsole) {
  ConsoleUnderTest console;
  // Start still returns true when the prompt is cancelled: the window came up, and the request to
  // quit arrives separately through the environment's quit function, which the fixture counts
  // instead of ending the process.
  ASSERT_TRUE(console.Start(-1));
  EXPECT_EQ(console.quitRequests, 1);
  EXPECT_EQ(console.ui.dialogTitles, QStringList({"Настройки"}));
}

TEST(ConsoleStartTest, ProfileDefaultsAndCorrections) {
  struct Case {
    // Keys left out take their defaults. Data bits of 4 or 9 become 8, and a parity or stop-bit
    // value of 3 or -1 becomes 0. The baud rate is not corrected, so -5 stays -5. 65541 less 65536
    // is 5, which is accepted as a data-bit count.
    std::map<QString, QVariant> stored;
    QString port;
    int32_t baud;
    uint16_t dataBits, parity, stopBits;
  };
  // clang-format off
  const Case cases[] = {
      {{}, "COM2", 9600, 8, 0, 0},
      {{{"CommPort", "COM7"}, {"Baudrate", 19200}, {"Databits", 7}, {"Parity", 2}, {"Stopbits", 2}},
       "COM7", 19200, 7, 2, 2},
      {{{"Baudrate", -5}, {"Databits", 4}, {"Parity", 3}, {"Stopbits", 3}}, "COM2", -5, 8, 0, 0},
      {{{"Databits", 9}, {"Parity", -1}, {"Stopbits", -1}}, "COM2", 9600, 8, 0, 0},
      {{{"Databits", 65541}}, "COM2", 9600, 5, 0, 0},  // cut to 16 bits first
  };
  // clang-format on
  for (const Case& c : cases) {
    ConsoleUnderTest console;
    {
      // Opened only after the console has pointed QSettings at its temporary folder, or it would
      // touch the user's own profile. The enclosing block ends its life before Start, and the
      // destructor writes the values out for the console to read.
      QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
      profile.beginGroup(QStringLiteral("Settings"));
      for (const auto& [key, value] : c.stored) profile.setValue(key, value);
    }
    ASSERT_TRUE(console.Start());
    EXPECT_EQ(g_commPort, c.port);
    EXPECT_EQ(g_baudRate, c.baud);
    EXPECT_EQ(g_dataBits, c.dataBits);
    EXPECT_EQ(g_parity, c.parity);
    EXPECT_EQ(g_stopBits, c.stopBits);
  }
  // This console has an untouched profile folder, so any key found after Start would have been
  // written by start-up itself.
  ConsoleUnderTest fresh;
  ASSERT_TRUE(fresh.Start());
  QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
  EXPECT_TRUE(profile.allKeys().isEmpty()) << "nothing written until the port dialog is confirmed";
}

// E enabled, G greyed.
TEST(ModelChoiceTest, MenuRulesForEachModelWithAndWithoutRestaurant) {
  // One row of the rule table: either a set of commands that share a state, or a whole drop-down.
  // A drop-down row has an empty command list, so the command loop does nothing for it.
  struct Target {
    const char* what;
    std::vector<int> commands;
    int dropDown;  // -1: commands
  };
  // The order is part of the data, because the letter at position i in a state string belongs to
  // entry i here. Inserting a target means inserting a letter at the same place in all eight
  // strings.
  const std::vector<Target> targets = {
      {"CodePage", {32886}, -1},
      {"PrintCopyBon", {32798}, -1},
      {"departments", {32864, 32865, 32866}, -1},
      {"Display drop-down", {}, 7},
      {"PaperCut, AutoCutter", {32784, 32830}, -1},
      {"SetFonts, DisplayInit", {32852, 32854}, -1},
      {"diag, periodic, tax number, fiscalise", {32802, 32851, 32791, 32788}, -1},
      {"Sales drop-down", {}, 2},
      {"clerks, receipt info, closure, cash", {32792, 32793, 32822, 32819, 32811, 32804}, -1},
      {"waiters and tables", {32881, 32876, 32877, 32878}, -1},
      {"client info, PrnInit", {32885, 32884, 32882}, -1},
      {"ECTStore", {32853}, -1},
      {"Fuel drop-down", {}, 12},
      {"Fuel program mode", {32892}, -1},
      {"PrintECT", {32861}, -1},
      {"VAT account", {32862, 32863}, -1},
      {"PrintClientInfo", {32776}, -1},
      {"GetCurrentSums", {32807}, -1},
  };
  struct Case {
    int model;
    bool restaurant;
    const char* states;  // one per target, in order
  };
  // Model 4 shows how to read a row. Without restaurant, positions 7, 8 and 9 are E, E, G: Sales
  // and clerks enabled, waiters greyed. With restaurant they are G, G, E. Models 7 and 8 have the
  // same string twice because they do not keep the restaurant mode, and they differ from each
  // other only at position 16, PrintClientInfo.
  const Case cases[] = {
      {4, false, "EGEGGGGEEGGGGGEEEE"}, {4, true, "EGEGGGGGGEGGGGEEEE"},
      {5, false, "EEEGGGGEEGEEGGEEEE"}, {5, true, "EEEGGGGEGEEEGGEEEE"},
      {7, false, "GEEEEGEEEGGEGGEGGG"}, {7, true, "GEEEEGEEEGGEGGEGGG"},
      {8, false, "GEEEEGEEEGGEGGEGEG"}, {8, true, "GEEEEGEEEGGEGGEGEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << (c.restaurant ? " R" : ""));
    ConsoleUnderTest console;
    ASSERT_TRUE(console.Start(c.model, c.restaurant));
    for (size_t i = 0; i < targets.size(); ++i) {
      const bool enabled = c.states[i] == 'E';
      const Target& t = targets[i];
      if (t.dropDown >= 0) {
        EXPECT_EQ(console.Frame().dropDownEnabled(t.dropDown), enabled) << t.what;
      }
      for (int command : t.commands)
        EXPECT_EQ(console.Frame().commandEnabled(command), enabled) << t.what << " " << command;
    }
    // The request alone is not enough. For models 7 and 8 the expected mode is 0 and the title has
    // no "Restaurant", even though the test asked for it.
    const bool keptRestaurant = c.restaurant && (c.model == 4 || c.model == 5);
    EXPECT_EQ(g_restaurantMode, keptRestaurant ? 1 : 0);
    EXPECT_EQ(console.Frame().windowTitle(), QString("Tovrinbench - Bulgaria ") +
                                                 kPrinterModels[c.model].name +
                                                 (keptRestaurant ? " Restaurant" : ""));
    EXPECT_EQ(g_hasPeriodSums, c.model >= 7 ? 1 : 0);
    EXPECT_EQ(g_taxGroupCount, 8);
    EXPECT_EQ(g_countryNumber, 6);
    // The conversion switch follows the model at every accepted choice.
    EXPECT_EQ(console.log->events.back(), c.model >= 7 ? "put 2 0" : "put 2 1");
  }
}

TEST(ModelChoiceTest, RestaurantBoxFollowsTheModelAndCancelChangesNothing) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start(4, true));
  // Taken after start-up, which has already logged the conversion put of the first choice, so any
  // growth comes from the cancelled dialog.
  const size_t events = console.log->events.size();
  console.ui.dialogScripts.push_back([](QDialog& d) {
    auto& dialog = static_cast<COptionsDlg&>(d);
    // The keyboard starts on the model already chosen, not on the first name.
    auto* focused = qobject_cast<QRadioButton*>(dialog.focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isChecked());
    EXPECT_EQ(focused, dialog.control(kPrinterModels[4].button));
    EXPECT_TRUE(dialog.controlShown(COptionsDlg::kRestaurant));
    dialog.click(1185);  // model 8 hides the box
    EXPECT_FALSE(dialog.controlShown(COptionsDlg::kRestaurant));
    dialog.click(2);
  });
  console.Send(command::kOptions);
  // The script had moved the selection to model 8 before pressing Cancel, so the old model, the
  // old mode and the greyed Sales menu show that the dialog changes nothing before OK.
  EXPECT_EQ(g_deviceModel, 4);
  EXPECT_EQ(g_restaurantMode, 1);
  EXPECT_FALSE(console.Frame().dropDownEnabled(2));
  EXPECT_EQ(console.log->events.size(), events) << "no conversion put on Cancel";

  console.ui.dialogScripts.push_back([](QDialog& d) {
    auto& dialog = static_cast<COptionsDlg&>(d);
    dialog.click(1185);
    dialog.click(1);
  });
  console.Send(command::kOptions);
  // The dialog was opened with restaurant mode on and the box was never unticked, so the 0 comes
  // from the choice of model 8.
  EXPECT_EQ(g_restaurantMode, 0) << "restaurant mode is kept only for models 4 and 5";
  EXPECT_EQ(console.Frame().windowTitle(), "Tovrinbench - Bulgaria Verkon QT3400, Strandel");
}

// The model, mode and capability globals on one line, so a difference shows by name.
std::string ModelGlobals() {
  return "model " + std::to_string(g_deviceModel) + " restaurant " +
         std::to_string(g_restaurantMode) + " currency " + std::to_string(g_currencyMode) +
         " fuel " + std::to_string(g_fuelMode) + " groups " + std::to_string(g_taxGroupCount) +
         " group0 " + std::to_string(g_hasTaxGroup0) + " refunds " +
         std::to_string(g_hasRefundSums) + " periods " + std::to_string(g_hasPeriodSums) +
         " country " + std::to_string(g_countryNumber);
}

// The dialog's OK and a choice applied without it (the picture tool, the dialog tests)
// leave the same globals.
TEST(ModelChoiceTest, AppliedChoiceSetsWhatTheDialogsOkSets) {
  // Each row gives the settings asked for and the full line of globals they must lead to. The rows
  // for models 7 and 8 with restaurant asked for still expect 0.
  const struct {
    int model;
    bool restaurant;
    const char* globals;
  } rows[] = {
      // clang-format off
      {4, false, "model 4 restaurant 0 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 0 country 6"},
      {4, true,  "model 4 restaurant 1 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 0 country 6"},
      {5, false, "model 5 restaurant 0 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 0 country 6"},
      {5, true,  "model 5 restaurant 1 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 0 country 6"},
      {7, false, "model 7 restaurant 0 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 1 country 6"},
      {7, true,  "model 7 restaurant 0 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 1 country 6"},
      {8, false, "model 8 restaurant 0 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 1 country 6"},
      {8, true,  "model 8 restaurant 0 currency 0 fuel 0 groups 8 group0 0 refunds 0 periods 1 country 6"},
      // clang-format on
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "model " << row.model << (row.restaurant ? " R" : ""));
    ConsoleUnderTest console;
    ASSERT_TRUE(console.Start(row.model, row.restaurant));
    EXPECT_EQ(ModelGlobals(), row.globals) << "through the dialog";
    // Without the reset, values left over from the dialog would let the direct path pass even if
    // it set nothing.
    ResetConsoleGlobals();
    // Currency and fuel asked for as well: no model that can be chosen keeps them.
    COptionsDlg::ApplyModelChoice(row.model, row.restaurant, true, true);
    EXPECT_EQ(ModelGlobals(), row.globals) << "applied directly";
  }
}

TEST(ConnectionTest, ConnectShowsTheLineAndReappliesTheModelsConversion) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start(4));
  EXPECT_EQ(console.View().GetWindowText(), "Disconnected");
  console.log->events.clear();
  console.Send(command::kConnect);
  EXPECT_EQ(console.View().GetWindowText(),
            "Connected to COM2 Baudrate: 9600 Databits: 8 Parity: NONE Stopbits: 1");
  EXPECT_EQ(g_connected, 1);
  // Connect first sends a disconnect, then the connect itself, and only after success puts the
  // conversion switch again, here 1 for model 4.
  EXPECT_EQ(console.log->events, (std::vector<std::string>{"invoke 3", "invoke 69", "put 2 1"}));
  // Property puts are logged as events but not as calls, so the last call is the Connect with its
  // port and baud rate.
  const auto& connect = console.log->calls.back();
  EXPECT_EQ(connect.args[0].Utf8(), "COM2");
  EXPECT_EQ(connect.args[1].i4, 9600);

  // Connecting again fails: the box names the port and the code, the line goes back.
  console.log->answer = [](int id, std::vector<Variant>&) {
    // Only Connect fails. The disconnect that goes before it still answers 0, so the 10006 in the
    // message box can come from nowhere else.
    return Variant::I4(id == kConnectId ? 10006 : 0);
  };
  console.log->events.clear();
  console.Send(command::kConnect);
  // No "put 2 1" follows this time: the conversion is put only on a link that was made.
  EXPECT_EQ(console.log->events, (std::vector<std::string>{"invoke 3", "invoke 69"}));
  ASSERT_EQ(console.ui.boxes.size(), 1u);
  EXPECT_EQ(console.ui.boxes[0].text, "Не може да се инициализира COM2.\nГрешка 10006");
  EXPECT_EQ(console.ui.boxes[0].icon, UiServices::Icon::Warning);
  EXPECT_EQ(console.View().GetWindowText(), "Disconnected");
  EXPECT_EQ(g_connected, 0);

  console.log->events.clear();
  // The failed attempt has already set the console to not connected, so this command must not
  // reach the object.
  console.Send(command::kDisconnect);
  EXPECT_TRUE(console.log->events.empty()) << "Disconnect while not connected calls nothing";
}

TEST(ConnectionTest, ConnectionLineNamesEverySetting) {
  // Parity and stop bits are stored as positions and not as the amounts shown: stop-bit value 1
  // reads "1.5" and value 2 reads "2".
  const std::tuple<int, int, const char*, const char*> cases[] = {
      {0, 0, "NONE", "1"}, {1, 1, "ODD", "1.5"}, {2, 2, "EVEN", "2"}};
  for (const auto& [parity, stop, parityName, stopName] : cases) {
    // No console is needed here, as the line is built from the globals alone. They may be left
    // changed because each ConsoleUnderTest resets them when it is built.
    g_commPort = "/dev/pts/4";
    g_baudRate = 115200;
    g_dataBits = 7;
    g_parity = static_cast<uint16_t>(parity);
    g_stopBits = static_cast<uint16_t>(stop);
    EXPECT_EQ(ConnectedLine(), QString("Connected to /dev/pts/4 Baudrate: 115200 Databits: 7 "
                                       "Parity: %1 Stopbits: %2")
                                   .arg(parityName, stopName));
  }
}

TEST(ConnectionTest, PortSetupStoresUpperCasePortEvenWhenConnectFails) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  console.log->answer = [](int id, std::vector<Variant>&) {
    return Variant::I4(id == kConnectId ? 2 : 0);
  };
  console.ui.dialogScripts.push_back([](QDialog& d) {
    auto& dialog = static_cast<CComSetupDlg&>(d);
    EXPECT_EQ(dialog.caption(1), "Изпълнение");
    EXPECT_EQ(dialog.text(CComSetupDlg::kPort), "COM2");
    dialog.typeText(CComSetupDlg::kPort, "com3");
    // selectEntry takes the position in the list, not the value, so entry 10 stands for 115200 and
    // entry 2 of the data bits for 7.
    dialog.selectEntry(CComSetupDlg::kBaudrate, 10);  // 115200
    dialog.selectEntry(CComSetupDlg::kParity, 2);
    dialog.selectEntry(CComSetupDlg::kDatabits, 2);  // 7
    dialog.selectEntry(CComSetupDlg::kStopbits, 1);
    dialog.click(1);
  });
  console.Send(command::kPortSetup);
  // The text typed as "com3" must already be in upper case when it goes out with the call, not
  // only when it is stored.
  EXPECT_EQ(console.log->calls.back().args[0].Utf8(), "COM3");
  EXPECT_EQ(console.ui.boxTexts(), QStringList({"Не може да се инициализира COM3.\nГрешка 2"}));
  // Connect answered 2 above, yet all five settings must be in the profile: storing them depends
  // on the dialog's OK and not on the link.
  QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
  profile.beginGroup(QStringLiteral("Settings"));
  EXPECT_EQ(profile.value("CommPort").toString(), "COM3");
  EXPECT_EQ(profile.value("Baudrate").toInt(), 115200);
  EXPECT_EQ(profile.value("Databits").toInt(), 7);
  EXPECT_EQ(profile.value("Parity").toInt(), 2);
  EXPECT_EQ(profile.value("Stopbits").toInt(), 1);

  // A device path keeps its case.
  console.ui.dialogScripts.push_back([](QDialog& d) {
    static_cast<CComSetupDlg&>(d).typeText(CComSetupDlg::kPort, "/dev/pts/7");
    static_cast<CComSetupDlg&>(d).click(1);
  });
  console.Send(command::kPortSetup);
  EXPECT_EQ(g_commPort, "/dev/pts/7");
  // Puts the port back to COM3, so that the Cancel check below has a known value to compare with
  // the typed COM9.
  console.ui.dialogScripts.push_back([](QDialog& d) {
    static_cast<CComSetupDlg&>(d).typeText(CComSetupDlg::kPort, "com3");
    static_cast<CComSetupDlg&>(d).click(1);
  });
  console.Send(command::kPortSetup);

  // Cancel leaves the settings and the link alone.
  const size_t calls = console.log->calls.size();
  console.ui.dialogScripts.push_back([](QDialog& d) {
    static_cast<CComSetupDlg&>(d).typeText(CComSetupDlg::kPort, "COM9");
    static_cast<CComSetupDlg&>(d).click(2);
  });
  console.Send(command::kPortSetup);
  EXPECT_EQ(g_commPort, "COM3");
  EXPECT_EQ(console.log->calls.size(), calls);
}

// The server dies under the console: a dialog's call and a menu command meet it alike, the
// line goes back to "Disconnected", and the next Connect runs on a new object.
TEST(ConnectionTest, ALostServerIsToldInWordsDisconnectsAndConnectingAgainGoesOn) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  console.Send(command::kConnect);
  ASSERT_EQ(g_connected, 1);
  // Every call on every object fails this way until the answer is cleared, so an object made in
  // the meantime is lost as well.
  console.log->answer = [](int, std::vector<Variant>&) -> Variant {
    throw AutomationError(AutomationErrc::ServerGone,
                          "the server is gone: The name :1.15 was not provided");
  };
  const QString lost = QString::fromUtf8(kServerLostMessage);  // its wording: driver_test
  // A marker no dialog would produce. If the script never ran or never read the answer field, the
  // text would stay "unset" instead of becoming empty.
  QString answer = QStringLiteral("unset");
  console.ui.dialogScripts.push_back([&](QDialog& d) {
    auto& dialog = static_cast<CommandDialog&>(d);
    dialog.click(CommandDialog::kExecuteId);
    answer = dialog.answerText();
  });
  console.Send(32780);  // PrintNonfiscalText
  EXPECT_EQ(console.ui.boxTexts(), QStringList({lost}));
  EXPECT_EQ(console.ui.boxes[0].icon, UiServices::Icon::Warning);
  EXPECT_EQ(answer, "");
  EXPECT_EQ(console.View().GetWindowText(), "Disconnected");
  EXPECT_EQ(g_connected, 0);
  EXPECT_EQ(console.log->events.back(), "release") << "the dead object is let go";

  // Port Setup meets it on a new object and still stores what the user confirmed.
  console.ui.dialogScripts.push_back([](QDialog& d) {
    static_cast<CComSetupDlg&>(d).typeText(CComSetupDlg::kPort, "com5");
    static_cast<CComSetupDlg&>(d).click(1);
  });
  console.Send(command::kPortSetup);
  // The second message comes from a newly made object that was lost in its turn. The confirmed
  // port is still stored, as the profile check shows.
  EXPECT_EQ(console.ui.boxTexts(), QStringList({lost, lost}));
  QSettings profile(QStringLiteral("Verkon Technology"), QStringLiteral("Tovrinbench"));
  EXPECT_EQ(profile.value("Settings/CommPort").toString(), "COM5");

  // The server is back: Connect creates the object and connects.
  console.log->answer = nullptr;
  console.log->events.clear();
  console.Send(command::kConnect);
  // The same three steps as on a first connection, now on a fresh object. The switch is 0 because
  // Start chose model 8 by default.
  EXPECT_EQ(console.log->events, (std::vector<std::string>{"invoke 3", "invoke 69", "put 2 0"}));
  EXPECT_EQ(g_connected, 1);
  EXPECT_EQ(console.ui.boxes.size(), 2u);
  EXPECT_EQ(console.View().GetWindowText(),
            "Connected to COM5 Baudrate: 9600 Databits: 8 Parity: NONE Stopbits: 1");
}

TEST(ShutDownTest, ClosingWhileConnectedDisconnectsOnceWaitsAndReleases) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  console.Send(command::kConnect);
  console.log->events.clear();
  console.Send(command::kExit);
  // The order matters: the disconnect goes out while the object still exists, the wait follows,
  // and the object is released last. The fixture records the 200 ms instead of sleeping.
  EXPECT_EQ(console.log->events, (std::vector<std::string>{"invoke 3", "wait 200", "release"}));
  // Destroying the application after the window was closed must not repeat the shut-down. A second
  // disconnect at close would raise the count to 3.
  console.app.reset();
  EXPECT_EQ(console.log->count(kDisconnectId), 2) << "one at Connect, one at close";
}

TEST(ShutDownTest, ClosingWhileDisconnectedOnlyReleases) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  console.log->events.clear();
  console.app.reset();  // the process ends without the window being closed first
  // The wait and the release happen even without a connection. Only the disconnect is left out.
  EXPECT_EQ(console.log->events, (std::vector<std::string>{"wait 200", "release"}));
}

TEST(RoutingTest, CommandsOpenTheirDialogWithTheirModeAndKeysFollowTheMenu) {
  ConsoleUnderTest console;
  std::vector<std::pair<std::string, int>> opened;
  const char* const probes[] = {"CSalePluDlg", "CGetPluInfoDlg", "CPluDataDlg", "CDeptDataDlg",
                                "CClientInfoDlg"};
  // Replaces the real dialogs with empty ones that note their name and mode, so the test sees
  // where a command was routed without running the dialog's own code.
  for (const char* name : probes)
    console.app->Dialogs().Register(name, [&opened, name](const DialogContext& c) {
      EXPECT_NE(c.driver, nullptr);
      opened.emplace_back(name, c.mode);
      return std::make_unique<QDialog>();
    });
  ASSERT_TRUE(console.Start(5));
  // The key still works although the menu item is gone: the nine inputs below give nine dialogs,
  // and F11 is the first of them, CSalePluDlg with mode 1.
  console.Frame().pressAccelerator(QKeySequence(Qt::Key_F11));  // its item is deleted
  console.Frame().pressAccelerator(QKeySequence(Qt::Key_F5));
  console.Send(32816);  // GetPluInfo, model 5: the separate dialog
  console.Send(32776);  // PrintClientInfo
  console.Send(32885);  // GetClientInfo
  console.Send(32884);  // SetClientInfo
  // Set directly, without going through the model dialog. The route looks at the model when the
  // command arrives, so 32816, which opened CGetPluInfoDlg for model 5, now opens CPluDataDlg.
  g_deviceModel = 8;
  console.Send(32816);  // models 7 and 8: the combined dialog, read
  console.Send(32832);  // SetPluData: combined, program
  console.Send(32865);  // GetDeptInfo: combined, read
  const std::vector<std::pair<std::string, int>> expected = {
      {"CSalePluDlg", 1},    {"CSalePluDlg", 0},    {"CGetPluInfoDlg", kNoMode},
      {"CClientInfoDlg", 2}, {"CClientInfoDlg", 1}, {"CClientInfoDlg", 0},
      {"CPluDataDlg", 0},    {"CPluDataDlg", 1},    {"CDeptDataDlg", 0},
  };
  EXPECT_EQ(opened, expected);

  // A greyed item, or an item of a greyed drop-down, sends nothing, by menu or by key.
  opened.clear();
  g_deviceModel = 4;
  // Chooses model 4 with restaurant mode, the combination that greys the Sales drop-down, so F5
  // has to be refused because of its menu and 32885 because of its own state.
  console.ui.dialogScripts.push_back([](QDialog& d) {
    static_cast<COptionsDlg&>(d).click(1065);
    static_cast<COptionsDlg&>(d).click(COptionsDlg::kRestaurant);
    static_cast<COptionsDlg&>(d).click(1);
  });
  console.Send(command::kOptions);
  console.Frame().pressAccelerator(QKeySequence(Qt::Key_F5));  // Sales greyed with R
  console.Send(32885);                                         // greyed for model 4
  EXPECT_TRUE(opened.empty());
}

TEST(RoutingTest, RealKeysAtTheConnectionLineReachTheCommandsAndOnlyCopyActsOnIt) {
  ConsoleUnderTest console;
  std::vector<std::string> opened;
  for (const char* name : {"CDayReportDlg", "CSaleDlg", "CEndFiscalBonDlg"})
    console.app->Dialogs().Register(name, [&opened, name](const DialogContext&) {
      opened.emplace_back(name);
      return std::make_unique<QDialog>();
    });
  ASSERT_TRUE(console.Start());
  QPlainTextEdit* line = console.Frame().view();
  console.Frame().activateWindow();
  // The keys are sent to the line itself, so it must have the focus, as it would when a user
  // types. processEvents lets the activation and the focus change take effect first.
  line->setFocus();
  QApplication::processEvents();

  // The edit view's own keys must not swallow the function keys or Ctrl+D.
  QTest::keyClick(line, Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(line, Qt::Key_F3);
  QTest::keyClick(line, Qt::Key_F10);
  EXPECT_EQ(opened, (std::vector<std::string>{"CDayReportDlg", "CSaleDlg", "CEndFiscalBonDlg"}));

  const std::pair<Qt::Key, Qt::KeyboardModifiers> copyKeys[] = {
      {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier}};
  for (const auto& [key, modifiers] : copyKeys) {
    // The known text shows whether the key copied anything. A key that did nothing would leave
    // "before" on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    line->selectAll();
    QTest::keyClick(line, key, modifiers);
    EXPECT_EQ(QApplication::clipboard()->text(), "Disconnected") << key;
  }
  const std::pair<Qt::Key, Qt::KeyboardModifiers> editKeys[] = {
      {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
      {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
      {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier},
      {Qt::Key_A, Qt::NoModifier},
  };
  for (const auto& [key, modifiers] : editKeys) {
    // With the whole line selected, a cut or a typed letter that got through would replace all of
    // the text, which makes a change impossible to miss.
    line->selectAll();
    QTest::keyClick(line, key, modifiers);
    EXPECT_EQ(console.View().GetWindowText(), "Disconnected") << key;
  }
}

TEST(RoutingTest, TheTableRoutesEveryHandlerOnce) {
  const auto routes = ViewRoutes();
  EXPECT_EQ(routes.size(), 107u);
  // Sets drop duplicates, so a size equal to the number of routes proves that no command and no
  // handler appears twice in the table.
  std::set<int> commands;
  std::set<std::string> handlers;
  for (const CommandRoute* r : routes) {
    commands.insert(r->command);
    handlers.insert(r->handler);
  }
  EXPECT_EQ(commands.size(), 107u);
  EXPECT_EQ(handlers.size(), 107u);
  EXPECT_EQ(FindRoute(32803)->dialog, std::string("CProgramTestAreaDlg"));
  // Exit has no entry among the view's routes. The lookup reports that with null, so callers must
  // check the result before using it.
  EXPECT_EQ(FindRoute(command::kExit), nullptr);
}

// Stops at the first pixel that is not fully transparent. A null pixmap gives an image of height
// 0, so the loops do not run and the answer is false, the same as for an empty drawing.
bool HasDrawnPixels(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() > 0) return true;
  return false;
}

TEST(AboutTest, AboutFromMenuAndToolbarShowsTheConsolesIcon) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  // The drawing must be found in the resources and rendered, in the box and the window.
  console.ui.dialogScripts.push_back([](QDialog& d) {
    auto& about = static_cast<CConsoleAboutDialog&>(d);
    const QPixmap icon = static_cast<QLabel*>(about.control(CConsoleAboutDialog::kIcon))->pixmap();
    // The size is compared in device-independent units, so the 48 by 48 holds on a scaled screen
    // too, where the pixmap has more real pixels.
    EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(48, 48));
    EXPECT_TRUE(HasDrawnPixels(icon));
  });
  EXPECT_TRUE(HasDrawnPixels(console.Frame().windowIcon().pixmap(16)));
  console.Send(command::kAbout);
  // value(0) gives null when the toolbar has no actions, where at(0) would be out of range. The
  // assertion below then ends the test cleanly.
  QAction* button = console.Frame().toolBar()->actions().value(0);
  ASSERT_NE(button, nullptr);
  button->trigger();
  // The first recorded title belongs to the model prompt at start-up and is skipped. The other two
  // are the box opened by the command and by the toolbar button.
  EXPECT_EQ(console.ui.dialogTitles.mid(1),
            QStringList({"About Tovrinbench", "About Tovrinbench"}));
  EXPECT_EQ(console.Frame().messageText(), "Ready");
}

// The console's own dialogs follow the layout rules, fitting the smallest screen included:
// the model dialog (with the restaurant box a model 4 shows), Port Setup and About; and the
// main window at its smallest fits that screen too.
TEST(ConsoleLookTest, OwnDialogsFollowTheLayoutRulesAndTheMainWindowFitsTheSmallestScreen) {
  ConsoleUnderTest console;
  // Used as a dialog script. Pending events are processed first so that the layout has settled
  // before it is measured.
  auto expectEven = [](QDialog& d) {
    QApplication::processEvents();
    SCOPED_TRACE(d.windowTitle().toStdString());
    // The cast is by reference, so a dialog that is not a DialogForm raises std::bad_cast instead
    // of passing unchecked.
    for (const auto& fault : tovrin::ui::CheckLayoutRules(dynamic_cast<tovrin::ui::DialogForm&>(d)))
      ADD_FAILURE() << tovrin::ui::RuleName(fault.rule) << ": " << fault.where.toStdString();
  };
  console.ui.dialogScripts.push_back([&](QDialog& d) {
    // Model 4 brings the restaurant box into view, so the dialog is measured with that control
    // showing.
    static_cast<COptionsDlg&>(d).click(kPrinterModels[4].button);
    expectEven(d);
    static_cast<COptionsDlg&>(d).click(1);
  });
  ASSERT_TRUE(console.app->InitInstance());
  QApplication::processEvents();
  for (int command : {command::kPortSetup, command::kAbout}) {
    console.ui.dialogScripts.push_back(expectEven);
    console.Send(command);
  }
  // Model, Port Setup and About. The layout checks live inside the scripts, so this count shows
  // that all three dialogs really opened.
  EXPECT_EQ(console.ui.dialogTitles.size(), 3);

  CMainFrame& frame = console.Frame();
  // The window starts maximised and has to leave that state before a resize can give it its
  // smallest size. That size is the larger of the layout's hint and the set minimum, taken
  // separately for width and height.
  frame.showNormal();
  frame.resize(frame.minimumSizeHint().expandedTo(frame.minimumSize()));
  QApplication::processEvents();
  EXPECT_TRUE(tovrin::ui::FitsSmallestScreen(frame))
      << frame.frameGeometry().width() << " x " << frame.frameGeometry().height();
}

TEST(StatusBarTest, HighlightedItemShowsItsPromptAndReadyComesBack) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  CMainFrame& frame = console.Frame();
  // Exit and About have the standard prompts; Connect, like other items without one, none.
  const std::tuple<int, int, const char*> cases[] = {
      {2, 32771, "Sale - ID [49]"},
      {4, 32806, "GetDateTime -ID [62]"},
      {9, 32846, ""},
      {0, command::kExit, "Quit the application; prompts to save documents"},
      {10, command::kAbout, "Display program information, version number and copyright"}};
  for (const auto& [dropDown, command, prompt] : cases) {
    QMenu* menu = frame.dropDown(dropDown);
    // The menu's signals are emitted directly, so no pointer movement or open menu is needed. An
    // item without a prompt must blank the message and not leave "Ready" standing.
    emit menu->hovered(frame.commandAction(command));
    EXPECT_EQ(frame.messageText(), prompt) << command;
    emit menu->aboutToHide();
    EXPECT_EQ(frame.messageText(), "Ready");
  }
}

// The menu bar from the keyboard: F10 belongs to "Край фискален бон", so Alt alone
// opens it (the captions carry no accelerator letters), with the chosen caption marked.
// Arrows move along the bar, Down opens a drop-down, Enter chooses, Escape goes back a
// step and then to the view.
TEST(MenuKeysTest, AltOpensTheMenuBarArrowsMoveEscapeLeaves) {
  ConsoleUnderTest console;
  ASSERT_TRUE(console.Start());
  CMainFrame& frame = console.Frame();
  QMenuBar* bar = frame.menuBar();
  QPlainTextEdit* line = frame.view();
  frame.activateWindow();
  line->setFocus();
  QApplication::processEvents();
  // A drop-down's entry in the bar is its menu action, so this is the value to compare with the
  // bar's active action.
  const auto dropDownAction = [&](int position) { return frame.dropDown(position)->menuAction(); };
  // Keys go where the user's keys go: to an open drop-down, else to the focus.
  const auto press = [](Qt::Key key) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : QApplication::focusWidget(), key);
  };

  // Whether the caption of a drop-down is drawn marked, so the user sees where the keys are.
  const auto marked = [&](int position) {
    // Draws only the area of one caption and searches it for the exact highlight colour of the
    // bar's palette. The check before Alt is pressed shows that the colour is absent from an
    // unmarked caption.
    const QImage drawn = bar->grab(bar->actionGeometry(dropDownAction(position))).toImage();
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (drawn.pixelColor(x, y) == highlight) return true;
    return false;
  };
  EXPECT_FALSE(marked(0));

  // Alt has to go down and up with no other key between. The press carries the Alt modifier and
  // the release does not.
  QTest::keyPress(line, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(line, Qt::Key_Alt, Qt::NoModifier);
  EXPECT_EQ(bar->activeAction(), dropDownAction(0));
  EXPECT_EQ(QApplication::focusWidget(), bar);
  // Alt marks the first caption and moves the focus to the bar, but no drop-down opens until Down
  // is pressed.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(marked(0));

  press(Qt::Key_Right);
  EXPECT_EQ(bar->activeAction(), dropDownAction(1));
  EXPECT_TRUE(marked(1));
  EXPECT_FALSE(marked(0));
  press(Qt::Key_Left);
  EXPECT_EQ(bar->activeAction(), dropDownAction(0));
  press(Qt::Key_Right);
  press(Qt::Key_Down);
  EXPECT_EQ(QApplication::activePopupWidget(), frame.dropDown(1));

  press(Qt::Key_Escape);  // the drop-down closes, the bar stays
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(bar->activeAction(), dropDownAction(1));
  EXPECT_TRUE(marked(1));
  // The first Escape closed only the drop-down. This one leaves the bar, so no caption stays
  // active and the focus returns to the line where it was before Alt.
  press(Qt::Key_Escape);
  EXPECT_EQ(bar->activeAction(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), line);
  EXPECT_FALSE(marked(1));

  // Enter chooses the highlighted item like a click; the captions stay as the table has them.
  QSignalSpy requested(&frame, &CMainFrame::commandRequested);
  // Entering the bar again starts at the first caption and not where it was left, so a single
  // Right leads to drop-down 1.
  QTest::keyPress(line, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(line, Qt::Key_Alt, Qt::NoModifier);
  press(Qt::Key_Right);
  press(Qt::Key_Down);
  ASSERT_EQ(QApplication::activePopupWidget(), frame.dropDown(1));
  // Down opened the menu with its first item highlighted, so Return must request the first command
  // of the drop-down, and request it once.
  press(Qt::Key_Return);
  ASSERT_EQ(requested.size(), 1);
  EXPECT_EQ(requested[0][0].toInt(), frame.dropDownCommands(1).front());
  EXPECT_EQ(frame.dropDownCaption(1), "Инициализация");
}

}  // namespace
