/*
 * Declares the printer commands that callers reach through C linkage. It does not stand alone:
 * TOVRIN_EXPORT, BSTR and DateTimeArg must be in place before the include, as tovrinlink.h
 * arranges. C linkage puts no parameter types into the symbol, so a caller built against an older
 * signature still links and then passes its arguments wrongly; change a signature only together
 * with its callers. Two exports cannot share a name either, so a variant needs its own, as
 * SetPluDataEx has next to SetPluData.
 */
#pragma once
// The printer-command exports (display, receipts, set-up, queries, reports, programming).
// Included by tovrinlink.h inside its extern "C" block.
// Every one answers 10002 without a connection and then writes no out-parameter.

// Customer display.
TOVRIN_EXPORT int32_t DisplayClear();
TOVRIN_EXPORT int32_t DisplayText(int16_t line, const char* text);
TOVRIN_EXPORT int32_t DisplayTextLL(const char* text);
TOVRIN_EXPORT int32_t DisplayTextUL(const char* text);
TOVRIN_EXPORT int32_t DisplayFreeData(const char* data);
TOVRIN_EXPORT int32_t DisplayDateTime();

// Receipts.
TOVRIN_EXPORT int32_t BeginNonFiscalBon(int16_t* allReceipts, int16_t* nonFiscalReceipts);
TOVRIN_EXPORT int32_t PrintNonFiscalText(const char* text);
TOVRIN_EXPORT int32_t EndNonFiscalBon(int16_t* number);
// clerk is 32-bit here but 16-bit in SetClerkPassword, SetClerkName and GetClerkInfo: 40000 passes
// here unchanged, while there it would arrive as -25536 (40000 - 65536).
TOVRIN_EXPORT int32_t BeginFiscalBon(int32_t clerk, const char* password, int32_t till,
                                     int16_t invoice, int16_t* allReceipts,
                                     int16_t* fiscalReceipts);
// The three doubles run price, quantity, discount, whereas SalePlu and SaleDept take quantity,
// discount, price. Three pieces at 2.50 are (2.50, 3, 0) here and (3, 0, 2.50) there, and the
// compiler does not notice a mix-up.
TOVRIN_EXPORT int32_t Sale(const char* text, const char* taxGroup, double price, double quantity,
                           double discount);
TOVRIN_EXPORT int32_t SaleAndDisplay(const char* text, const char* taxGroup, double price,
                                     double quantity, double discount);
TOVRIN_EXPORT int32_t SalePlu(int32_t plu, double quantity, double discount, double price);
TOVRIN_EXPORT int32_t SaleDept(int16_t dept, double quantity, double discount, double price);
TOVRIN_EXPORT int32_t SubTotal(int16_t print, int16_t display, double discount, BSTR* answer);
// resultChar points to a full 16-bit integer, not to a char; the address of a one-byte variable,
// forced in by a cast, would leave no room for the second byte.
TOVRIN_EXPORT int32_t Total(const char* text, const char* paymentType, double amount,
                            int16_t* resultChar, double* resultAmount);
TOVRIN_EXPORT int32_t PrintFiscalText(const char* text);
TOVRIN_EXPORT int32_t PrintClientInfo(const char* text1, const char* text2, const char* text3,
                                      const char* text4, const char* text5, const char* text6);
TOVRIN_EXPORT int32_t EndFiscalBon(int16_t* allReceipts, int16_t* fiscalReceipts);
TOVRIN_EXPORT int32_t PrintCopyBon(int16_t copies);
TOVRIN_EXPORT int32_t VoidAll();

// Printer set-up, paper and logo.
TOVRIN_EXPORT int32_t SetHeaderFooter(int16_t line, const char* text);
TOVRIN_EXPORT int32_t GetHeader(int16_t line, BSTR* answer);
TOVRIN_EXPORT int32_t SetPrintOptions(int16_t option1, int16_t option2, int16_t option3,
                                      int16_t option4);
TOVRIN_EXPORT int32_t EnableAutoCutter(int16_t on);
TOVRIN_EXPORT int32_t EnableLogo(int16_t on);
TOVRIN_EXPORT int32_t AdvancePaper(int16_t lines, int16_t unused);
TOVRIN_EXPORT int32_t CutPaper(int16_t* result);
TOVRIN_EXPORT int32_t OpenDrawer(int16_t value);
TOVRIN_EXPORT int32_t LoadLogo(int16_t row, const char* hexRow);
TOVRIN_EXPORT int32_t SetFonts(int16_t receiptFont, int16_t journalFont);
TOVRIN_EXPORT int32_t SetText(int16_t number, const char* text);
TOVRIN_EXPORT int32_t GetText(int16_t number, BSTR* answer);
TOVRIN_EXPORT int32_t SetGlobalOptions(int16_t value);
TOVRIN_EXPORT int32_t WriteToFlash();
TOVRIN_EXPORT int32_t LCDInit(int16_t mode, const char* path);

// Information queries.
TOVRIN_EXPORT int32_t GetCurrentTaxR(BSTR* answer);
// The caller owns each BSTR handed out, so reusing one variable for a second query before freeing
// it loses the pointer to the first text.
TOVRIN_EXPORT int32_t GetTaxNumber(BSTR* answer);
TOVRIN_EXPORT int32_t GetBonInfo(BSTR* answer);
TOVRIN_EXPORT int32_t GetCurrentTaxes(BSTR* answer);
TOVRIN_EXPORT int32_t GetCurrentSums(BSTR* answer);
TOVRIN_EXPORT int32_t GetLastClosure(BSTR* answer);
TOVRIN_EXPORT int32_t GetDayInfo(BSTR* answer);
TOVRIN_EXPORT int32_t GetDocNumber(BSTR* answer);
TOVRIN_EXPORT int32_t GetConstants(BSTR* answer);
TOVRIN_EXPORT int32_t GetVatAccount(BSTR* answer);
TOVRIN_EXPORT int32_t GetPrnStatus(int16_t selector, BSTR* answer);
TOVRIN_EXPORT int32_t GetFiscalClosureStatus(int16_t flag, BSTR* answer);
TOVRIN_EXPORT int32_t GetDiagnosticInfo(int16_t flag, BSTR* answer);
TOVRIN_EXPORT int32_t GetClerkInfo(int16_t clerk, BSTR* answer);
TOVRIN_EXPORT int32_t GetDeptInfo(int16_t dept, BSTR* answer);
TOVRIN_EXPORT int32_t GetFMInfo(int16_t kind, int16_t first, int16_t second, BSTR* answer);
TOVRIN_EXPORT int32_t GetPluInfo(int16_t kind, int32_t plu, BSTR* answer);
// from and to are plain doubles, while the by-date reports take DateTimeArg, so the two kinds of
// range are not interchangeable.
TOVRIN_EXPORT int32_t GetTaxRates(double from, double to, BSTR* answer);
TOVRIN_EXPORT int32_t GetDateTime(DateTimeArg* dateTime);
TOVRIN_EXPORT int32_t GetFreeClosures(int16_t* first, int16_t* second);
TOVRIN_EXPORT int32_t GetCurrentTaxRates(double* rate1, double* rate2, double* rate3,
                                         double* rate4);
// The currency comes back as a BSTR, whereas SetMulDecCurRF takes a zero-terminated char string,
// so the output cannot be passed straight back in.
TOVRIN_EXPORT int32_t GetMulDecCurRF(int16_t* first, int16_t* second, BSTR* currency,
                                     int16_t* fourth);
// Takes DateTimeArg by value where GetDateTime takes a pointer; a change to that type's layout
// alters the binary interface of both.
TOVRIN_EXPORT int32_t SetDateTime(DateTimeArg dateTime);

// Reports, fiscal memory and fiscalisation.
TOVRIN_EXPORT int32_t DayReport(int16_t kind, int16_t flag, BSTR* answer);
TOVRIN_EXPORT int32_t DayPluReport(int16_t kind, int16_t flag, BSTR* answer);
TOVRIN_EXPORT int32_t PerReport(int16_t kind);
// number is 32-bit here but 16-bit in EndNonFiscalBon and Fiscalise; an int16_t variable passed
// through a cast would be two bytes too small.
TOVRIN_EXPORT int32_t PrintEKL(int32_t* number);
TOVRIN_EXPORT int32_t EKLStore(int16_t value);
TOVRIN_EXPORT int32_t ClerkReport();
TOVRIN_EXPORT int32_t PluReport(int16_t kind, BSTR* answer);
TOVRIN_EXPORT int32_t PrintFiscalMemoryByDate(DateTimeArg from, DateTimeArg to);
TOVRIN_EXPORT int32_t PrintReportByDate(DateTimeArg from, DateTimeArg to);
// Both ends are int16_t, so 32767 is the highest number a caller can ask for.
TOVRIN_EXPORT int32_t PrintFiscalMemoryByNum(int16_t first, int16_t last);
TOVRIN_EXPORT int32_t PrintReportByNum(int16_t first, int16_t last);
TOVRIN_EXPORT int32_t PrintDiagnosticInfo();
TOVRIN_EXPORT int32_t ServiceInputOutput(double amount, BSTR* answer);
TOVRIN_EXPORT int32_t Fiscalise(const char* serial, int16_t* number);

// Programming.
TOVRIN_EXPORT int32_t SetTaxRates(double rate1, double rate2, double rate3, double rate4,
                                  int16_t* answerChar);
// Takes the rates as one text, where SetTaxRates takes four doubles.
TOVRIN_EXPORT int32_t SetTaxR(const char* rates, int16_t* answerChar);
TOVRIN_EXPORT int32_t SetTaxNumber(const char* text1, const char* text2, int16_t* answerChar);
TOVRIN_EXPORT int32_t SetClerkPassword(int16_t clerk, const char* oldPassword,
                                       const char* newPassword);
TOVRIN_EXPORT int32_t SetClerkName(int16_t clerk, const char* password, const char* name);
TOVRIN_EXPORT int32_t DeletePlu(int16_t kind, int32_t first, int32_t last, BSTR* answer);
TOVRIN_EXPORT int32_t SetPluData(int32_t plu, const char* taxGroup, double price, const char* name,
                                 const char* barcode, BSTR* answer);
// The first five parameters match SetPluData; six more follow before answer. The last four of
// these are all int16_t, so the compiler does not notice two of them swapped.
TOVRIN_EXPORT int32_t SetPluDataEx(int32_t plu, const char* taxGroup, double price,
                                   const char* name, const char* barcode, int16_t dept,
                                   double quantity, int16_t goodsGroup, int16_t singleSale,
                                   int16_t fractionalQuantity, int16_t freePrice, BSTR* answer);
// The last flag is named freePriceForbidden, where SetPluDataEx has freePrice: the names run
// opposite ways, so do not copy a value across just because the positions look alike.
TOVRIN_EXPORT int32_t SetDeptData(int16_t dept, const char* taxGroup, const char* name,
                                  double price, int16_t goodsGroup, int16_t singleSale,
                                  int16_t fractionalQuantity, int16_t freePriceForbidden,
                                  BSTR* answer);
TOVRIN_EXPORT int32_t SetVatAccount(double amount, const char* text);
TOVRIN_EXPORT int32_t SetCountrySerial(int16_t number, const char* text1, const char* text2,
                                       BSTR* answer);
TOVRIN_EXPORT int32_t SetMulDecCurRF(int16_t first, int16_t second, const char* currency,
                                     int16_t third, BSTR* answer);
TOVRIN_EXPORT int32_t ProgramTestArea(int16_t write, int16_t* character, int16_t* number);
