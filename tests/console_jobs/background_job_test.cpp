// A background job against the real server on a private bus: its own client on its own
// thread, reports handled on the user-interface thread while the job waits, stop, the
// failures that still end with an end report, and its owner going away mid-run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDialog>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/automation_string.h"
#include "console/jobs/background_job.h"
#include "console/client/server_start.h"
#include "tests/support/event_pump.h"
#include "tools/private-bus/private_bus.h"

namespace {

using tovrin::test::PumpEventsUntil;

// A private bus on which the real server is registered: its plain start registers it
// and ends.
struct BusWithServer {
  tovrin::test::PrivateBus bus;
  BusWithServer() {
    const pid_t server = StartServer(ServerPathBesideConsole());
    int status = -1;
    if (server < 0 || waitpid(server, &status, 0) != server || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      ADD_FAILURE() << "the server did not register";
    }
  }
};

// The reports as the user-interface thread sees them.
struct ReportLog {
  std::vector<std::string> events;
  std::optional<JobEnd> end;
  bool offUiThread = false;

  explicit ReportLog(BackgroundJob& job) {
    QObject::connect(&job, &BackgroundJob::started, [this] { Note("start"); });
    QObject::connect(&job, &BackgroundJob::progressed, [this](const JobProgress& progress) {
      Note("progress " + std::to_string(progress.position));
    });
    QObject::connect(&job, &BackgroundJob::lineFailed, [this](const JobLineError& error) {
      Note("line " + std::to_string(error.line));
    });
    QObject::connect(&job, &BackgroundJob::ended, [this](const JobEnd& ending) {
      Note("end");
      end = ending;
    });
  }
  void Note(std::string event) {
    if (std::this_thread::get_id() != uiThread) offUiThread = true;
    events.push_back(std::move(event));
  }
  bool WaitForEnd() {
    return PumpEventsUntil([this] { return end.has_value(); });
  }

 private:
  std::thread::id uiThread = std::this_thread::get_id();
};

using Events = std::vector<std::string>;

TEST(BackgroundJobTest, CallsMembersOnItsOwnClientAndWaitsForEachReport) {
  BusWithServer server;
  CTovrinIfaceDriver dialogClient;  // the dialog's own object in the same server
  ASSERT_TRUE(dialogClient.CreateDispatch());
  BackgroundJob job;
  ReportLog log(job);
  std::atomic<int> reportsReturned{0};
  std::vector<int> returnedWhenHandled;
  std::vector<std::string> dialogTexts;
  QObject::connect(&job, &BackgroundJob::progressed, [&] {
    returnedWhenHandled.push_back(reportsReturned.load());
    tovrin::AutoString text;  // the dialog calls too while the job waits
    dialogClient.GetErrorString(10003, text.out());
    dialogTexts.push_back(text.utf8());
  });

  std::thread::id jobThread;
  std::vector<std::string> jobTexts;
  ASSERT_TRUE(job.start([&](JobContext& context) {
    jobThread = std::this_thread::get_id();
    context.reportStart(JobDelivery::Wait);
    for (uint32_t position = 1; position <= 3; ++position) {
      tovrin::AutoString text;
      context.client().GetErrorString(10002, text.out());
      jobTexts.push_back(text.utf8());
      context.reportProgress({position}, JobDelivery::Wait);
      ++reportsReturned;
    }
    return 7;
  }));
  EXPECT_TRUE(job.running());
  EXPECT_FALSE(job.start([](JobContext&) { return 0; })) << "one run at a time";

  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_EQ(log.events, (Events{"start", "progress 1", "progress 2", "progress 3", "end"}));
  EXPECT_EQ(returnedWhenHandled, (std::vector<int>{0, 1, 2})) << "each report held the job";
  EXPECT_EQ(log.end->outcome, JobOutcome::Finished);
  EXPECT_EQ(log.end->result, 7);
  EXPECT_FALSE(job.running());
  EXPECT_NE(jobThread, std::this_thread::get_id());
  EXPECT_FALSE(log.offUiThread);
  EXPECT_EQ(jobTexts, std::vector<std::string>(3, "Не е свързан"));
  ASSERT_EQ(dialogTexts.size(), 3u);
  EXPECT_FALSE(dialogTexts[0].empty());
  EXPECT_NE(dialogTexts[0], jobTexts[0]);
}

TEST(BackgroundJobTest, LineErrorsAndQuestionsWaitForTheDialog) {
  BusWithServer server;
  BackgroundJob job;
  ReportLog log(job);
  bool lineHandledFirst = false;
  ASSERT_TRUE(job.start([&log, &lineHandledFirst](JobContext& context) {
    context.reportLineError({7}, JobDelivery::Wait);
    lineHandledFirst = log.events == Events{"line 7"};
    return context.ask([] { return 3; }, -1);  // "Abort, Retry, Ignore?" and the like
  }));
  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_TRUE(lineHandledFirst);
  EXPECT_EQ(log.events, (Events{"line 7", "end"}));
  EXPECT_EQ(log.end->result, 3);
}

// A dialog that, like the worker dialogs, closes only once its run has ended.
class RunningDialog : public QDialog {
 public:
  BackgroundJob job;
  void reject() override {
    if (!job.closeWhenEnded(*this)) QDialog::reject();
  }
};

TEST(BackgroundJobTest, CancelStopsTheRunAndClosesAfterItsEnd) {
  BusWithServer server;
  RunningDialog dialog;
  dialog.show();
  ReportLog log(dialog.job);
  bool visibleAtEnd = false;
  QObject::connect(&dialog.job, &BackgroundJob::progressed, [&] { dialog.reject(); });
  QObject::connect(&dialog.job, &BackgroundJob::ended, [&] { visibleAtEnd = dialog.isVisible(); });
  ASSERT_TRUE(dialog.job.start([](JobContext& context) {
    uint32_t position = 0;
    while (!context.stopRequested()) {
      tovrin::AutoString status;
      context.client().GetStatus(status.out());
      context.reportProgress({++position}, JobDelivery::Wait);
    }
    return 1;  // user break
  }));
  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_EQ(log.events, (Events{"progress 1", "end"}))
      << "the stop set while handling a report is seen at the next step";
  EXPECT_EQ(log.end->result, 1);
  EXPECT_TRUE(visibleAtEnd) << "the dialog stays open until the end report";
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  dialog.show();  // nothing runs now: closing is immediate
  dialog.reject();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(BackgroundJobTest, NoServerRegisteredStillEndsWithTheFailure) {
  tovrin::test::PrivateBus bus;  // nothing registered on it
  BackgroundJob job;
  ReportLog log(job);
  bool ran = false;
  ASSERT_TRUE(job.start([&ran](JobContext&) {
    ran = true;
    return 0;
  }));
  ASSERT_TRUE(log.WaitForEnd());
  EXPECT_EQ(log.events, Events{"end"});
  EXPECT_EQ(log.end->outcome, JobOutcome::NoClient);
  EXPECT_TRUE(log.end->error.contains(QStringLiteral("Tovrinhost.TovrinIface")))
      << log.end->error.toStdString();
  EXPECT_FALSE(ran);
}

TEST(BackgroundJobTest, AJobThatThrowsEndsAsFailed) {
  struct Case {
    const char* name;
    JobFunction job;
    const char* error;  // nullptr: any text
  };
  const Case cases[] = {
      {"standard exception", [](JobContext&) -> int32_t { throw std::runtime_error("disk full"); },
       "disk full"},
      {"automation error",
       [](JobContext& context) {
         context.client().ReleaseDispatch();
         return context.client().VoidAll();  // no object any more
       },
       nullptr},
      {"anything else", [](JobContext&) -> int32_t { throw 42; }, "unknown error"},
  };
  BusWithServer server;
  BackgroundJob job;  // one owner for all: each end frees it for the next run
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log(job);
    ASSERT_TRUE(job.start(c.job));
    ASSERT_TRUE(log.WaitForEnd());
    job.disconnect();
    EXPECT_EQ(log.end->outcome, JobOutcome::Failed);
    EXPECT_FALSE(log.end->error.isEmpty());
    if (c.error) {
      EXPECT_EQ(log.end->error, QString::fromUtf8(c.error));
    }
  }
}

// The owner goes at three moments: before the user-interface thread handled anything,
// inside a report's handler, and inside a question's handler (a message box's own event
// loop, say). Each time the job's wait is released, it sees the stop, its question stays
// unanswered, and it is joined before the owner is gone.
TEST(BackgroundJobTest, DestroyingTheOwnerMidRunStopsAndJoinsTheJob) {
  BusWithServer server;
  enum class Moment { BeforeAnything, InsideAReport, InsideAQuestion };
  for (Moment moment : {Moment::BeforeAnything, Moment::InsideAReport, Moment::InsideAQuestion}) {
    SCOPED_TRACE(static_cast<int>(moment));
    auto dialog = std::make_unique<RunningDialog>();
    QObject::connect(&dialog->job, &BackgroundJob::started, [&] {
      if (moment == Moment::InsideAReport) dialog.reset();
    });
    std::atomic<bool> returned{false};
    std::atomic<int> answer{0};
    ASSERT_TRUE(dialog->job.start([&](JobContext& context) {
      context.reportStart(JobDelivery::Wait);
      answer = context.ask(
          [&dialog, moment] {
            if (moment == Moment::InsideAQuestion) dialog.reset();
            return 5;
          },
          -1);
      while (!context.stopRequested()) context.reportProgress({1}, JobDelivery::Wait);
      returned = true;
      return 1;
    }));
    if (moment != Moment::BeforeAnything) {
      ASSERT_TRUE(PumpEventsUntil([&] { return dialog == nullptr; }));
    }
    dialog.reset();
    EXPECT_TRUE(returned);
    EXPECT_EQ(answer, -1) << "the question was never answered";
    QCoreApplication::processEvents();  // nothing left over reaches the dead owner
  }
}

}  // namespace
