#pragma once
// Dumps the printer's memory areas or its article table into a file, or loads articles
// from a file, on a background job while the dialog shows the progress. OK starts a run
// and is Stop while it lasts; Cancel during a run closes the dialog once the run ended.
#include <QString>
#include <cstdint>

#include "console/dialogs/frame/command_dialog.h"
#include "console/dialogs/rules/read_system_formats.h"
#include "console/dialogs/worker/read_system_worker.h"
#include "console/jobs/background_job.h"
#include "console/routing/dialog_registry.h"
#include "console/ui/dialog_form.h"

class CReadSystemDlg : public tovrin::ui::DialogForm {
 public:
  static constexpr int kOperationId = 1001;
  static constexpr int kFromId = 1002;
  static constexpr int kToId = 1003;
  static constexpr int kFileNameId = 1004;
  static constexpr int kBrowseId = 1005;
  static constexpr int kProgressId = 1006;
  static constexpr int kPercentId = 1007;
  // The answer, status and Info of every command dialog.
  static constexpr int kStatusId = CommandDialog::kStatusId;
  static constexpr int kAnswerId = CommandDialog::kAnswerId;
  static constexpr int kInfoId = CommandDialog::kInfoId;

  // The worker's automation object comes from createObject (tests name the server).
  explicit CReadSystemDlg(const DialogContext& context,
                          AutomationObjectFactory createObject = CreateAutomationObject);

  CTovrinIfaceDriver* m_pDriver;
  bool running() const { return m_running; }
  BackgroundJob& backgroundJob() { return job_; }
  // Cancel, Escape and the close box; during a run the close waits for the end report.
  void reject() override;

 protected:
  void onInit() override;
  void onOk() override;

 private:
  int chosenOperation() const;
  void showUnsigned(int id, uint32_t value);
  void operationChosen();
  void updateOk();
  void browse();
  bool openFile(tovrin::ReadSystemMode mode);
  void onJobStarted();
  void onJobProgressed(const JobProgress& progress);
  void onJobLineFailed(const JobLineError& error);
  void onJobEnded(const JobEnd& end);
  void enableInputs(bool enabled);
  QString finalStatusAnswer();
  QString errorText(int32_t result);

  bool m_running = false;
  QString okCaption_;
  bool waitCursor_ = false;
  tovrin::ReadSystemMode runMode_ = tovrin::ReadSystemMode::ReadCode;
  tovrin::ReadSystemRange runRange_;
  std::shared_ptr<tovrin::OwnedDescriptor> file_;
  BackgroundJob job_;
};
