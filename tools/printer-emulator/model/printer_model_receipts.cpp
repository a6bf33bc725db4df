// Non-fiscal and fiscal receipts: open, sell, subtotal, pay, close, void.
#include <algorithm>
#include <cstdlib>

#include "printer_model_command.h"
#include "printer_model_sale.h"
#include "printer_model_state.h"
#include "printer_model_text.h"

namespace tovrin::emu::model {

namespace {

// Matches the 42 characters per line that GetConstants reports, so the two should change together.
// Longer text is refused, not cut.
constexpr size_t kMaxLineText = 42;

// The state holds a single receipt, so its kind alone tells whether one is open and which commands
// may act on it.
bool Is(const PrinterState& state, Receipt::Kind kind) { return state.receipt.kind == kind; }

// The answer to both opening and closing a fiscal receipt. The counters rise at opening, so
// closing doesn't raise them again.
std::string ReceiptCounts(const PrinterState& state) {
  return std::to_string(state.counters.allReceipts) + "," +
         std::to_string(state.counters.fiscalReceipts);
}

Answer BeginNonFiscal(PrinterState& state, std::string_view data) {
  if (!data.empty()) return Refuse(Refusal::kSyntax);
  // An open receipt of either kind blocks a new one; otherwise the reset below would drop its
  // sales and payments.
  if (!Is(state, Receipt::Kind::kNone)) return Refuse(Refusal::kNotAllowed);
  state.receipt = Receipt{};
  state.receipt.kind = Receipt::Kind::kNonFiscal;
  // All counting for a non-fiscal receipt happens here. EndNonFiscal only reports the total, so
  // nothing must be added there.
  ++state.counters.allReceipts;
  ++state.counters.nonFiscalReceipts;
  ++state.counters.documents;
  ++state.day.allReceipts;
  state.Journalize(state.Text("НЕФИСКАЛЕН БОН"));
  return Accept(std::to_string(state.counters.allReceipts) + "," +
                std::to_string(state.counters.nonFiscalReceipts));
}

Answer PrintNonFiscalText(PrinterState& state, std::string_view data) {
  if (data.size() > kMaxLineText) return Refuse(Refusal::kSyntax);
  if (!Is(state, Receipt::Kind::kNonFiscal)) return Refuse(Refusal::kNotAllowed);
  state.Journalize(std::string(data));
  return Accept();
}

Answer EndNonFiscal(PrinterState& state, std::string_view data) {
  if (!data.empty()) return Refuse(Refusal::kSyntax);
  if (!Is(state, Receipt::Kind::kNonFiscal)) return Refuse(Refusal::kNotAllowed);
  // Goes back to an empty receipt, which lets the next one open. No day sums or payments are
  // touched, since a non-fiscal receipt has none to book.
  state.receipt = Receipt{};
  state.Journalize(state.Text("КРАЙ НА НЕФИСКАЛЕН БОН"));
  return Accept(std::to_string(state.counters.allReceipts));
}

// "operator,password,till[,invoice letter]"
Answer BeginFiscal(PrinterState& state, std::string_view data) {
  const auto fields = SplitFields(data, ',');
  if (fields.size() < 3 || fields.size() > 4) return Refuse(Refusal::kSyntax);
  const auto clerk = ParseInteger(fields[0]);
  const auto till = ParseInteger(fields[2]);
  // The password field must be filled even for an operator without a password. The size test
  // guards the read of the optional fourth field.
  if (!clerk || *clerk < 1 || *clerk > kOperators || fields[1].empty() || !till || *till < 1 ||
      *till > 99999 || (fields.size() == 4 && fields[3].size() != 1))
    return Refuse(Refusal::kSyntax);
  // Also refuses when the fiscal memory has no free record, because the day of the new receipt
  // could not be stored as a closure.
  if (!Is(state, Receipt::Kind::kNone) ||
      static_cast<int>(state.closures.size()) >= kFiscalMemoryRecords)
    return Refuse(Refusal::kNotAllowed);
  const Operator& op = state.operators[*clerk - 1];
  // Same rule as for programming an operator: an empty stored password accepts whatever was sent.
  // This is the last check, and nothing in the state has changed before it.
  if (!op.password.empty() && op.password != fields[1]) return Refuse(Refusal::kWrongPassword);

  state.receipt = Receipt{};
  state.receipt.kind = Receipt::Kind::kFiscal;
  state.receipt.operatorNumber = static_cast<int>(*clerk);
  // Just the letter "I" makes an invoice; another single character opens an ordinary receipt.
  state.receipt.invoice = fields.size() == 4 && fields[3] == "I";
  // The counter is raised first and then used, so after invoice 41 the receipt gets 42,
  // journalized as "0000000042".
  if (state.receipt.invoice) state.receipt.invoiceNumber = ++state.counters.invoices;
  ++state.counters.allReceipts;
  ++state.counters.fiscalReceipts;
  ++state.counters.documents;
  ++state.day.allReceipts;
  ++state.day.fiscalReceipts;
  // Must follow the increments above, as the receipt prints its own number and not the previous
  // one.
  state.Journalize(Row(op.name, state.Text("БОН ") + ZeroPadded(state.counters.fiscalReceipts, 6)));
  if (state.receipt.invoice)
    state.Journalize(Row(state.Text("ФАКТУРА"), ZeroPadded(state.receipt.invoiceNumber, 10)));
  return Accept(ReceiptCounts(state));
}

// Checks the sale completely before booking it, so a refused sale leaves no trace. The article and
// department handlers repeat these two steps themselves because they need the amount BookSale
// returns.
Answer FinishSale(PrinterState& state, const Sale& sale) {
  if (const Refusal refusal = CheckSale(state, sale); refusal != Refusal::kNone)
    return Refuse(refusal);
  BookSale(state, sale);
  return Accept();
}

// "text<TAB>group price*quantity,percent"
Answer SaleByText(PrinterState& state, std::string_view data) {
  // Splits at the last tab, so the text itself may contain tabs. At least one byte must follow,
  // which makes reading the group from rest[0] valid.
  const size_t tab = data.rfind('\t');
  if (tab == std::string_view::npos || tab + 1 >= data.size()) return Refuse(Refusal::kSyntax);
  Sale sale;
  sale.text = std::string(data.substr(0, tab));
  std::string_view rest = data.substr(tab + 1);
  // The cast keeps a group byte above 127 from turning negative where char is signed.
  sale.taxGroup = static_cast<uint8_t>(rest[0]);
  rest.remove_prefix(1);
  // Each TakeUntil removes its part from rest, so the three calls must stay in the order of the
  // data. "B1.50*2.000,-10.00" gives group B, price 150, quantity 2000 and percent -1000.
  const auto price = ParseMoney(TakeUntil(rest, '*'));
  const auto quantity = ParseQuantity(TakeUntil(rest, ','));
  const auto percent = ParseMoney(rest);
  if (!price || !quantity || !percent) return Refuse(Refusal::kSyntax);
  sale.price = *price;
  sale.quantity = *quantity;
  sale.percent = *percent;
  return FinishSale(state, sale);
}

Answer SaleByArticle(PrinterState& state, std::string_view data) {
  const auto request = ParseNumberedSale(data, true);
  if (!request || request->number < 1 || request->number > kArticlePlaces)
    return Refuse(Refusal::kSyntax);
  const auto found = state.articles.find(static_cast<uint32_t>(request->number));
  // A valid number with no programmed article is a refusal by state, not a syntax error.
  if (found == state.articles.end()) return Refuse(Refusal::kNotAllowed);
  Article& article = found->second;
  // A price of 0 in the request means none was sent, and the article's own price applies.
  const Sale sale{article.name, article.taxGroup, request->price ? request->price : article.price,
                  request->quantity, request->percent};
  // Quantities are in thousandths, so 1500 is one and a half pieces and passes only for a
  // fractional article, while 2000 passes for both. The price is 0 here when neither the request
  // nor the article has one.
  if (sale.price == 0 || (!article.fractional && sale.quantity % 1000 != 0))
    return Refuse(Refusal::kNotAllowed);
  if (const Refusal refusal = CheckSale(state, sale); refusal != Refusal::kNone)
    return Refuse(refusal);
  // The article's totals and stock change only after the check has passed. The sum uses the amount
  // BookSale returns rather than price times quantity, so it agrees with what was booked.
  article.soldSum += BookSale(state, sale);
  article.soldQuantity += sale.quantity;
  article.stock -= sale.quantity;
  return Accept();
}

Answer SaleByDepartment(PrinterState& state, std::string_view data) {
  const auto request = ParseNumberedSale(data, true);
  if (!request || request->number < 1 || request->number > kDepartments)
    return Refuse(Refusal::kSyntax);
  const auto found = state.departments.find(static_cast<int>(request->number));
  if (found == state.departments.end()) return Refuse(Refusal::kNotAllowed);
  Department& department = found->second;
  const Sale sale{department.name, department.taxGroup,
                  request->price ? request->price : department.price, request->quantity,
                  request->percent};
  // With a forbidden free price, a sent price is refused even if it equals the department's own.
  // The quantity rule is the one for articles.
  if (sale.price == 0 || (request->price && department.freePriceForbidden) ||
      (!department.fractional && sale.quantity % 1000 != 0))
    return Refuse(Refusal::kNotAllowed);
  if (const Refusal refusal = CheckSale(state, sale); refusal != Refusal::kNone)
    return Refuse(refusal);
  // Kept in a variable because BookSale must run once, while the amount goes into two running
  // totals.
  const Money amount = BookSale(state, sale);
  department.soldQuantity += sale.quantity;
  department.soldSum += amount;
  department.periodQuantity += sale.quantity;
  department.periodSum += amount;
  return Accept();
}

// "<print><display>,percent": answers the subtotal and the sums of the tax groups.
Answer SubTotal(PrinterState& state, std::string_view data) {
  // Four characters are the minimum: two flags, the comma and at least one for the percent. The
  // size test comes first so that data[2] exists.
  if (data.size() < 4 || !ParseFlag(data.substr(0, 1)) || !ParseFlag(data.substr(1, 1)) ||
      data[2] != ',')
    return Refuse(Refusal::kSyntax);
  const auto percent = ParseMoney(data.substr(3));
  if (!percent || std::llabs(*percent) > kMaxPercent) return Refuse(Refusal::kSyntax);
  Receipt& receipt = state.receipt;
  // Refused once payment has begun, since a discount would then change the total that earlier
  // payments were measured against.
  if (!Is(state, Receipt::Kind::kFiscal) || receipt.paying || receipt.sales == 0)
    return Refuse(Refusal::kNotAllowed);

  // Journalizes the sum before the adjustment; the answer below gives the sums after it.
  state.Journalize(Row(state.Text("МЕЖДИННА СУМА"), FormatMoney(receipt.Total())));
  if (*percent != 0) {
    Money adjustment = 0;
    for (Money& sum : receipt.sums) {
      // Each tax group is adjusted and rounded on its own, and the adjustment is the sum of those
      // rounded parts. With 10.00 and 5.00 in two groups, -10.00 percent takes 100 and 50
      // hundredths, so the adjustment is -150.
      const Money part = Percentage(sum, *percent);
      sum += part;
      adjustment += part;
    }
    // The sign of the adjustment chooses the counters, and the sums are kept as positive amounts:
    // -150 adds 1 to discounts and 150 to discountSum.
    Operator& clerk = state.operators[receipt.operatorNumber - 1];
    (adjustment < 0 ? clerk.discounts : clerk.surcharges) += 1;
    (adjustment < 0 ? clerk.discountSum : clerk.surchargeSum) += std::llabs(adjustment);
    state.Journalize(
        Row(state.Text(adjustment < 0 ? "ОТСТЪПКА" : "НАДБАВКА"), FormatMoney(adjustment)));
  }
  std::string answer = FormatMoney(receipt.Total());
  for (const Money sum : receipt.sums) answer.append(1, ',').append(FormatMoney(sum));
  return Accept(answer);
}

// An unknown letter gives no value, which Total turns into a syntax error.
std::optional<PaymentKind> PaymentOf(char letter) {
  switch (letter) {
    case 'P': return kCash;
    case 'N': return kCredit;
    case 'C': return kCheque;
    case 'D': return kCard;
    case 'Z': return kOtherPayment;
    default: return std::nullopt;
  }
}

std::string PaymentName(const PrinterState& state, PaymentKind kind) {
  // Indexed by the payment kind, so the names must stay in the order of PaymentKind's values.
  static constexpr const char* kNames[] = {"В БРОЙ", "КРЕДИТ", "ЧЕК", "КАРТА", "ДРУГО"};
  return state.Text(kNames[kind]);
}

// "text<TAB>[type amount]": answers "D" and the sum still due, or "R" and the change.
Answer Total(PrinterState& state, std::string_view data) {
  const size_t tab = data.rfind('\t');
  if (tab == std::string_view::npos) return Refuse(Refusal::kSyntax);
  const std::string_view payment = data.substr(tab + 1);
  PaymentKind kind = kCash;
  Money amount = 0;
  // With nothing after the tab, the payment stays cash with amount 0, which later becomes the
  // whole sum due.
  if (!payment.empty()) {
    const auto parsed = PaymentOf(payment[0]);
    const auto sum = ParseMoney(payment.substr(1));
    if (!parsed || !sum || *sum < 0 || *sum > kMaxReceiptTotal) return Refuse(Refusal::kSyntax);
    kind = *parsed;
    amount = *sum;
  }
  Receipt& receipt = state.receipt;
  const Money due = receipt.Total() - receipt.Paid();
  // Once paying, a receipt with nothing due takes no further payment. The first payment is let
  // through even when the due sum is 0, so a zero total can still be settled.
  if (!Is(state, Receipt::Kind::kFiscal) || receipt.sales == 0 || (receipt.paying && due <= 0))
    return Refuse(Refusal::kNotAllowed);
  // Zero means "the rest": "D0.00" pays all that is due by card.
  if (amount == 0) amount = due;
  // Only cash may exceed the due sum, because only cash gives change.
  if (kind != kCash && amount > due) return Refuse(Refusal::kNotAllowed);

  // With 15.00 due, cash of 20.00 applies 1500 and returns 500, answering "R5.00"; cash of 10.00
  // applies 1000 and answers "D5.00".
  const Money applied = std::min(amount, due);
  const Money change = amount - applied;
  // Books the applied part, not the amount handed over, so change enters neither the payments nor
  // the drawer.
  receipt.payments[kind] += applied;
  // The drawer changes at payment, before the receipt is closed, which is why VoidReceipt has to
  // take the cash out again.
  if (kind == kCash) state.drawer.cash += applied;
  std::string_view text = data.substr(0, tab);
  while (!text.empty()) state.Journalize(std::string(TakeUntil(text, '\n')));
  // Written at the first payment only, so the flag must be set after this test and not before.
  if (!receipt.paying) state.Journalize(Row(state.Text("ОБЩА СУМА"), FormatMoney(receipt.Total())));
  receipt.paying = true;
  state.Journalize(Row(PaymentName(state, kind), FormatMoney(amount)));
  if (change > 0) state.Journalize(Row(state.Text("РЕСТО"), FormatMoney(change)));
  if (due > applied) return Accept(std::string("D").append(FormatMoney(due - applied)));
  return Accept(std::string("R").append(FormatMoney(change)));
}

Answer PrintFiscalText(PrinterState& state, std::string_view data) {
  if (data.size() > kMaxLineText) return Refuse(Refusal::kSyntax);
  if (!Is(state, Receipt::Kind::kFiscal)) return Refuse(Refusal::kNotAllowed);
  state.Journalize(std::string(data));
  return Accept();
}

// Six texts separated by tabs: the invoice's client.
Answer PrintClientInfo(PrinterState& state, std::string_view data) {
  // Empty texts still need their tabs, five in all; they are counted here and skipped in the
  // journal.
  const auto texts = SplitFields(data, '\t');
  if (texts.size() != 6) return Refuse(Refusal::kSyntax);
  if (!Is(state, Receipt::Kind::kFiscal)) return Refuse(Refusal::kNotAllowed);
  for (const std::string_view text : texts)
    if (!text.empty()) state.Journalize(std::string(text));
  return Accept();
}

Answer EndFiscal(PrinterState& state, std::string_view data) {
  if (!data.empty()) return Refuse(Refusal::kSyntax);
  // A reference to the open receipt, not a copy, so all reads through it must come before the
  // reset at the end.
  const Receipt& receipt = state.receipt;
  // A receipt with sales must be paid in full, but one without sales closes with no payment.
  if (!Is(state, Receipt::Kind::kFiscal) || (receipt.sales > 0 && receipt.Paid() < receipt.Total()))
    return Refuse(Refusal::kNotAllowed);
  // Sums and payments reach the day only here, so a voided receipt never has to be subtracted from
  // them.
  for (int group = 0; group < kTaxGroups; ++group) state.day.sums[group] += receipt.sums[group];
  for (int kind = 0; kind < kPaymentKinds; ++kind)
    state.day.payments[kind] += receipt.payments[kind];
  ++state.operators[receipt.operatorNumber - 1].fiscalReceipts;
  // Saved before the reset because GetFiscalClosureStatus and PrintCopy read it after the receipt
  // is gone.
  state.lastFiscalReceipt = {receipt.sales, receipt.Total(), receipt.Paid()};
  state.Journalize(Row(state.Text("ФИСКАЛЕН БОН"), FormatDateMinutes(state.Now())));
  state.receipt = Receipt{};
  return Accept(ReceiptCounts(state));
}

Answer PrintCopy(PrinterState& state, std::string_view data) {
  const auto copies = ParseInteger(data);
  if (!copies || *copies < 1 || *copies > 9) return Refuse(Refusal::kSyntax);
  if (!Is(state, Receipt::Kind::kNone) || state.counters.fiscalReceipts == 0)
    return Refuse(Refusal::kNotAllowed);
  // Copies count as documents but not as receipts. Three copies raise the counter by 3 and still
  // leave a single journal line.
  state.counters.documents += static_cast<int>(*copies);
  state.Journalize(Row(state.Text("ДУБЛИКАТ"), FormatMoney(state.lastFiscalReceipt.total)));
  return Accept();
}

Answer VoidReceipt(PrinterState& state, std::string_view data) {
  if (!data.empty()) return Refuse(Refusal::kSyntax);
  if (!Is(state, Receipt::Kind::kFiscal)) return Refuse(Refusal::kNotAllowed);
  // Taken before the reset, as the operator's corrections, the day's corrections and the journal
  // all use it.
  const Money total = state.receipt.Total();
  Operator& clerk = state.operators[state.receipt.operatorNumber - 1];
  ++clerk.corrections;
  clerk.correctionSum += total;
  state.day.corrections += total;
  // Undoes just the cash that Total put in: for 10.00 in cash and 5.00 by card, the drawer drops
  // by 10.00. The receipt counters are not lowered, so the voided number is not given out again.
  state.drawer.cash -= state.receipt.payments[kCash];
  state.Journalize(Row(state.Text("АНУЛИРАН БОН"), FormatMoney(total)));
  state.receipt = Receipt{};
  return Accept();
}

// 0x31 and 0x34 share one handler, so a change to SaleByText affects both commands.
constexpr CommandEntry kCommands[] = {
    {0x26, BeginNonFiscal}, {0x27, EndNonFiscal},    {0x2A, PrintNonFiscalText},
    {0x30, BeginFiscal},    {0x31, SaleByText},      {0x33, SubTotal},
    {0x34, SaleByText},     {0x35, Total},           {0x36, PrintFiscalText},
    {0x38, EndFiscal},      {0x39, PrintClientInfo}, {0x3A, SaleByArticle},
    {0x6D, PrintCopy},      {0x82, VoidReceipt},     {0x8A, SaleByDepartment},
};

}  // namespace

std::span<const CommandEntry> ReceiptCommands() { return kCommands; }

}  // namespace tovrin::emu::model
