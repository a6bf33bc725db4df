// Modes as data and raw commands: a two-mode dialog declared on the frame, its looks per
// mode, its program text and how a read answer fills it.
#include "console/dialogs/frame/raw_command_dialog.h"

#include "dialog_bench.h"

namespace {

using namespace expect;
using enum tovrin::ui::ControlKind;
using enum ControlRole;

constexpr int kTestPrinter = 58;

class CSampleRawDlg final : public RawCommandDialog {
 public:
  // The looks listed per control in `declareModes` follow this order: program first, read second.
  enum Mode { kProgram = 0, kRead = 1 };
  enum : int { kNumber = 1001, kName, kAllowed, kKind, kDate, kWhen, kBar, kExtra };

  explicit CSampleRawDlg(const DialogContext& context)
      : RawCommandDialog(context, DialogModes({{kProgram, "Запис"}, {kRead, "Четене"}}, kProgram),
                         DialogTexts::Kept) {
    // A control without a look list is an ordinary input in both modes, as `kNumber` is; one with
    // a single look, such as `kWhen`, has it in both modes.
    declareModes({
        {{kNumber, Unsigned, "Номер", 1u, 8}},
        {{kName, Text, "Име", QString(), 20}, {Input, Disabled}},
        {{kAllowed, Check, "Разрешен", false}, {Input, Disabled}},
        {{kKind, Text, "Вид", QString(), 4}, {Input, Output}},
        {{kDate, Text, "Дата", QString(), 10}, {Hidden, Output}},
        {{kWhen, DatePicker, "Ден"}, {Output}},
        {{kBar, ProgressBar, "Ход"}, {Output}},
        {{kExtra, Text, "Бележка", QString(), 10}, {Input, Hidden}},
    });
    // Both modes send command 200 and differ in the format and its fields, which must pair up in
    // order. The read answer is taken apart from left to right: the first piece is skipped, the
    // name runs to the line break so it may contain commas, and the date is filled only if the
    // kind is "P".
    declareCommands({
        {kProgram, 200, "P%d,%s\n%d,%s,%s", {kNumber, kName, kAllowed, kKind, kExtra}, {}},
        {kRead,
         200,
         "R%d",
         {kNumber},
         {{0},
          {kName, FieldShow::AsSent, false, "\n"},
          {kAllowed, FieldShow::Check},
          {kKind, FieldShow::AsSent, false, ",", "P"},
          {kDate, FieldShow::PrinterDate}}},
    });
  }
};

// One raw command without modes, with fields whose empty text goes as a stand-in.
class CSampleStandInDlg final : public RawCommandDialog {
 public:
  enum : int { kRate = 1001, kName, kCount };

  explicit CSampleStandInDlg(const DialogContext& context)
      : RawCommandDialog(context, "Курс", DialogTexts::Kept) {
    declare({
        {kRate, Text, "Курс", QString(), 10},
        {kName, Text, "Име", QString(), 20},
        {kCount, Unsigned, "Брой", 0u, 8},
    });
    declareCommands(
        {{-1, 201, "P%s,%s,%d", {EmptyAs(kRate, "1.000"), kName, EmptyAs(kCount, "9")}, {}}});
  }
};

class RawCommandDialogs : public DialogBench {
 protected:
  // Both names have to be in the registry before a test asks for a dialog by name, so they are
  // added here after the base set-up.
  void SetUp() override {
    DialogBench::SetUp();
    registry.Register("CSampleRawDlg",
                      [](const DialogContext& c) { return std::make_unique<CSampleRawDlg>(c); });
    registry.Register("CSampleStandInDlg", [](const DialogContext& c) {
      return std::make_unique<CSampleStandInDlg>(c);
    });
  }
  using D = CSampleRawDlg;
};

TEST_F(RawCommandDialogs, EachModeGivesItsControlsTheirLookAndAnUnknownModeIsTheDefault) {
  // 7 is not a declared mode, so its row repeats the program row: the default given to
  // `DialogModes` applies to caption and looks alike.
  struct Case {
    int mode;
    const char* caption;
    bool nameEnabled, kindReadOnly, dateShown, extraShown;
  } cases[] = {
      {D::kProgram, "Запис", true, false, false, true},
      {D::kRead, "Четене", false, true, true, false},
      {7, "Запис", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto dialog = Open("CSampleRawDlg", c.mode);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    EXPECT_TRUE(dialog->controlEnabled(D::kNumber));
    EXPECT_FALSE(dialog->controlReadOnly(D::kNumber));
    EXPECT_EQ(dialog->controlEnabled(D::kName), c.nameEnabled);
    EXPECT_EQ(dialog->controlEnabled(D::kAllowed), c.nameEnabled);
    EXPECT_EQ(dialog->controlReadOnly(D::kKind), c.kindReadOnly);
    // In read mode the kind is an output: read-only yet still enabled, unlike the name and the
    // check box, which are disabled.
    EXPECT_TRUE(dialog->controlEnabled(D::kKind));
    EXPECT_EQ(dialog->controlShown(D::kDate), c.dateShown);
    EXPECT_EQ(dialog->controlShown(D::kExtra), c.extraShown);
    EXPECT_TRUE(dialog->controlReadOnly(D::kWhen));
    if (c.mode == D::kRead) ExpectTextsFit(*dialog, "sample_raw_read");
  }
}

TEST(ReadOrProgramModes, OnlyTheProgramModeProgramsAndEveryOtherModeReads) {
  const DialogModes modes = ReadOrProgramModes("Четене", "Запис");
  // -1, 2 and 255 are undeclared and resolve to reading, so a stray mode value cannot end up
  // programming the printer. `caption` is given the unresolved value and has to reach the same
  // result.
  for (const auto& [requested, resolved] : {std::pair{kReadMode, kReadMode},
                                            {kProgramMode, kProgramMode},
                                            {-1, kReadMode},
                                            {2, kReadMode},
                                            {255, kReadMode}}) {
    EXPECT_EQ(modes.resolve(requested), resolved) << requested;
    EXPECT_EQ(modes.caption(requested), resolved == kReadMode ? "Четене" : "Запис") << requested;
  }
}

TEST_F(RawCommandDialogs, ProgramSendsTheFormattedRecord) {
  // The comma inside the name goes out as typed, without quoting, and the ticked box goes as 1.
  ExpectCall({"CSampleRawDlg",
              D::kProgram,
              8,
              {{D::kNumber, "3"}, {D::kName, "Иван, Петров"}, {D::kKind, "P"}, {D::kExtra, "x"}},
              {D::kAllowed},
              kTestPrinter,
              {I2(200), expect::Text("P3,Иван, Петров\n1,P,x"), OutText()}});
  // The undeclared mode 9 falls back to programming. Untouched fields still keep their places: an
  // empty name, 0 for the unticked box, then an empty kind and an empty note give "P4,\n0,,".
  ExpectCall({"CSampleRawDlg",
              9,
              8,
              {{D::kNumber, "4"}},
              {},
              kTestPrinter,
              {I2(200), expect::Text("P4,\n0,,"), OutText()}});
  ExpectCall({"CSampleRawDlg",
              D::kRead,
              8,
              {{D::kNumber, "12"}},
              {},
              kTestPrinter,
              {I2(200), expect::Text("R12"), OutText()}});
}

TEST_F(RawCommandDialogs, AnEmptyTextFieldGoesAsItsStandInAndATypedOneAsTyped) {
  using S = CSampleStandInDlg;
  // clang-format off
  const CallCase rows[] = {
      {"CSampleStandInDlg", -1, 8, {}, {}, kTestPrinter,
       {I2(201), expect::Text("P1.000,,0"), OutText()}},  // a number is never empty
      {"CSampleStandInDlg", -1, 8, {{S::kRate, "1.955"}, {S::kName, "Евро"}, {S::kCount, "3"}},
       {}, kTestPrinter, {I2(201), expect::Text("P1.955,Евро,3"), OutText()}},
      {"CSampleStandInDlg", -1, 8, {{S::kRate, " "}}, {}, kTestPrinter,
       {I2(201), expect::Text("P ,,0"), OutText()}},
  };
  // clang-format on
  for (const auto& row : rows) ExpectCall(row);
}

TEST_F(RawCommandDialogs, ReadAnswerFillsInOrderAndStopsWhereItsConditionFails) {
  // In the first row "3" is skipped, the name keeps its comma, "1" ticks the box, "P" lets the
  // date through and 311208 is shown as 31-12-08. In the second, "F" is itself shown but ends the
  // filling, so 311208 is dropped. An answer that stops early leaves the remaining fields empty.
  struct Case {
    const char* answer;
    const char* status;
    const char* name;
    bool allowed;
    const char* kind;
    const char* date;
  } cases[] = {
      {"3,Иван, Петров\n1,P,311208", "000000000000", "Иван, Петров", true, "P", "31-12-08"},
      {"3,Иван\n2,F,311208", "000000000000", "Иван", false, "F", ""},  // not P: the date stays
      {"3,Иван\n1", "200000000000", "Иван", true, "", ""},             // after ERROR, and cut short
      {"", "000000000000", "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    object->replies[kTestPrinter] = {0, {}, c.answer};
    object->status = c.status;
    auto dialog = Open("CSampleRawDlg", D::kRead);
    ASSERT_TRUE(dialog);
    // Stale values go in first, so a field the answer does not reach must be seen to be cleared
    // rather than merely to have started out empty.
    dialog->setText(D::kName, "old");
    dialog->setChecked(D::kAllowed, true);
    dialog->setText(D::kKind, "old");
    dialog->setDate(D::kWhen, QDate(2026, 5, 5));
    dialog->setProgress(D::kBar, 40);
    Execute(*dialog, {{D::kNumber, "3"}});
    EXPECT_EQ(dialog->text(D::kName), c.name);
    EXPECT_EQ(dialog->checked(D::kAllowed), c.allowed);
    EXPECT_EQ(dialog->text(D::kKind), c.kind);
    EXPECT_EQ(dialog->text(D::kDate), c.date);
    // No answer piece fills the date picker or the progress bar, so 1 January 2000 and 0 come from
    // the reset alone.
    EXPECT_EQ(dialog->date(D::kWhen), QDate(2000, 1, 1));  // outputs of every kind reset
    EXPECT_EQ(dialog->progress(D::kBar), 0);
    // The number is an input in read mode too, so the reset leaves it alone.
    EXPECT_EQ(dialog->unsignedInt(D::kNumber), 3u);
  }
}

TEST_F(RawCommandDialogs, ProgramKeepsItsInputsAfterAFailedCommand) {
  // Error 10002 must reach the answer field while the typed name and kind stay, so the user can
  // send them again. The kind is an input in this mode; in read mode it is an output and gets
  // cleared.
  object->replies[kTestPrinter] = {10002};
  auto dialog = Open("CSampleRawDlg", D::kProgram);
  ASSERT_TRUE(dialog);
  Execute(*dialog, {{D::kName, "Иван"}, {D::kKind, "P"}});
  EXPECT_EQ(dialog->answerText().toStdString(), FakePrinterObject::ErrorText(10002));
  EXPECT_EQ(dialog->text(D::kName), "Иван");
  EXPECT_EQ(dialog->text(D::kKind), "P");
}

}  // namespace
