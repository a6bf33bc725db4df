/*
 * Sends a planned series of fiscal receipts through the driver, one command at a time. The run
 * method sets the clock if asked, issues the receipts in turn and ends with the day report.
 * Commands inside a receipt go through ask, which pairs each with its failure message, while the
 * clock and report steps run quietly. The shared AskedSteps carries the last result across the
 * steps, and that result decides on the report and is what the caller gets.
 */
#include "console/dialogs/parts/service_sales_series.h"

#include "common/automation_string.h"
#include "console/dialogs/frame/asked_step.h"
#include "console/dialogs/frame/query_dialog.h"
#include "console/client/tovrin_iface_driver.h"

namespace {

enum class ReceiptEnd { Next, Stop };

class Series {
 public:
  Series(CTovrinIfaceDriver& driver, tovrin::ui::UiServices& ui, const ServiceSalesPlan& plan,
         const SeriesBreather& breathe)
      : driver_(driver), plan_(plan), breathe_(breathe), steps_(driver, ui) {}

  int32_t run() {
    // Once this is set, no further receipt and no closing report is sent.
    bool stop = false;
    if (plan_.setDateTime)
      stop = !steps_.runQuietly([&] { return driver_.SetDateTime(AutomationDate(plan_.now)); });
    for (int16_t receipt = 1; !stop && receipt <= plan_.receipts; ++receipt) {
      breathe_(0);
      stop = issueReceipt() == ReceiptEnd::Stop;
    }
    // A nonzero last result withholds the report even when nobody aborted the series.
    if (!stop && steps_.lastResult() == 0 && plan_.reportOption >= 0) {
      breathe_(0);
      steps_.runQuietly([&] { return closingReport(); });
    }
    return steps_.lastResult();
  }

 private:
  // Opening, sales, payment and closing must follow in this order. An Abort at any of them,
  // closing included, skips the steps after it and ends the series.
  ReceiptEnd issueReceipt() {
    int16_t number = 0, fiscalNumber = 0;
    if (ask(
            [&] {
              return driver_.BeginFiscalBon(plan_.clerk, plan_.password, 1, 0, &number,
                                            &fiscalNumber);
            },
            "Can't open the receipt!!!") == StepOutcome::Aborted)
      return ReceiptEnd::Stop;

    // The rise starts afresh for each receipt: a price of 1.00 with a step of 0.10 sells at 1.00,
    // 1.10, 1.20 and so on.
    double price = plan_.price;
    for (int16_t sale = 1; sale <= plan_.sales; ++sale) {
      const StepOutcome sold = ask([&] { return sell(price); }, "Can't sell!!!");
      if (sold == StepOutcome::Aborted) return ReceiptEnd::Stop;  // the receipt stays open
      // A sale that failed and was passed over leaves the price as it was for the next one.
      if (sold == StepOutcome::Done) price += plan_.priceStep;
      breathe_(plan_.pauseMs);
    }

    int16_t character = 0;
    double amount = 0;
    if (ask([&] { return driver_.Total(QString(), QString(), 0, &character, &amount); },
            "Can't pay!!!") == StepOutcome::Aborted)
      return ReceiptEnd::Stop;
    // An Abort here still lets the next receipt's check end the series.
    return ask([&] { return driver_.EndFiscalBon(&number, &fiscalNumber); },
               "Can't close the receipt") == StepOutcome::Aborted
               ? ReceiptEnd::Stop
               : ReceiptEnd::Next;
  }

  int32_t sell(double price) {
    if (plan_.saleKind == ServiceSalesPlan::ArticleSale)
      return driver_.SalePlu(plan_.article, plan_.quantity, plan_.percent, price);
    return driver_.SaleAndDisplay(plan_.text, plan_.taxGroup, price, plan_.quantity, plan_.percent);
  }

  // The driver wants a place for its answer text, which is not used here. run calls this only for
  // an option of 0 or more, so the -1 for no report is not sent.
  int32_t closingReport() {
    DroppedOutText dropped;
    const auto option = static_cast<int16_t>(plan_.reportOption);
    const int16_t keep = plan_.keepClerkInfo ? 1 : 0;
    return plan_.articleReport ? driver_.DayPluReport(option, keep, dropped.out())
                               : driver_.DayReport(option, keep, dropped.out());
  }

  StepOutcome ask(const std::function<int32_t()>& command, const char* failure) {
    return steps_.run(command, QString::fromLatin1(failure));
  }

  CTovrinIfaceDriver& driver_;
  const ServiceSalesPlan& plan_;
  const SeriesBreather& breathe_;
  AskedSteps steps_;
};

}  // namespace

int32_t RunServiceSales(CTovrinIfaceDriver& driver, tovrin::ui::UiServices& ui,
                        const ServiceSalesPlan& plan, const SeriesBreather& breathe) {
  return Series(driver, ui, plan, breathe).run();
}
