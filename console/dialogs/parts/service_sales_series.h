#pragma once
// The service-sales series: optionally the printer's clock set to the computer's, then
// receipts with a number of sales at a rising price, each paid and closed, and at the end
// a day report. Failures are asked about step by step (Abort, Retry, Ignore).
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

class CTovrinIfaceDriver;
namespace tovrin::ui {
class UiServices;
}

struct ServiceSalesPlan {
  enum SaleKind { FreeSale = 0, ArticleSale = 1 };
  bool setDateTime = false;
  QDateTime now;  // what the printer's clock is set to
  int32_t clerk = 1;
  QString password;
  int saleKind = FreeSale;
  QString text;
  int32_t article = 0;
  double quantity = 0;
  double price = 0;
  double priceStep = 0;
  QString taxGroup;
  double percent = 0;
  int16_t receipts = 0;  // counts up to 32767; 0 or less runs none
  int16_t sales = 0;
  int32_t pauseMs = 0;
  int reportOption = -1;  // -1 no closing report, else the report option 0 to 3
  bool articleReport = false;
  bool keepClerkInfo = false;
};

// Lets the window paint and waits the given milliseconds (0: only paints); the series
// calls it between its steps so a long run never looks frozen.
using SeriesBreather = std::function<void(int32_t ms)>;

// Runs the whole series and answers its result code: that of the last command sent, 0
// when none was.
int32_t RunServiceSales(CTovrinIfaceDriver& driver, tovrin::ui::UiServices& ui,
                        const ServiceSalesPlan& plan, const SeriesBreather& breathe);
