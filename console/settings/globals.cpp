/*
 * Holds the settings, printer state and Bulgarian texts that the console shares as plain globals.
 * The serial values start at their defaults, which LoadSerialSettings and the port dialog then
 * overwrite; the model and its modes change when a model choice is applied. The capability values
 * stay zero until ApplyModelDefaults has run. The message, name and menu texts are constant, and
 * the name and menu tables are read by position, so their order is part of their meaning.
 */
#include "console/settings/globals.h"

QString g_commPort = kDefaultCommPort;
int32_t g_baudRate = kDefaultBaudRate;
uint16_t g_dataBits = kDefaultDataBits;
uint16_t g_parity = kDefaultParity;
uint16_t g_stopBits = kDefaultStopBits;

int32_t g_connected = 0;

// Storing a model here does not by itself update the capabilities below; they follow when
// ApplyModelDefaults runs.
int32_t g_deviceModel = kDefaultDeviceModel;
int32_t g_restaurantMode = 0;
int32_t g_currencyMode = 0;
int32_t g_fuelMode = 0;

uint8_t g_taxGroupCount = 0;
int32_t g_hasTaxGroup0 = 0;
int32_t g_hasRefundSums = 0;
int32_t g_hasPeriodSums = 0;
uint8_t g_countryNumber = 0;

QString g_defaultTaxGroup;
QString g_titleBase;

QString g_lastStatus;
uint16_t g_logoRowBytes = 0;
uint16_t g_logoHeight = 0;
tovrin::BSTR g_answer = nullptr;

// The default tax group, title base, logo size and g_answer are not touched, so a test that
// changes one of them has to restore it itself.
void ResetConsoleGlobals() {
  g_commPort = kDefaultCommPort;
  g_baudRate = kDefaultBaudRate;
  g_dataBits = kDefaultDataBits;
  g_parity = kDefaultParity;
  g_stopBits = kDefaultStopBits;
  g_connected = 0;
  // The model goes back without ApplyModelDefaults, so the capabilities below return to zero, as
  // in a fresh process, and not to the values this model would get.
  g_deviceModel = kDefaultDeviceModel;
  g_restaurantMode = g_currencyMode = g_fuelMode = 0;
  g_taxGroupCount = 0;
  g_hasTaxGroup0 = g_hasRefundSums = g_hasPeriodSums = 0;
  g_countryNumber = 0;
  g_lastStatus.clear();
}

// In printf terms %s takes a char string and %ld a long, so a result code of another width needs a
// cast before it is formatted.
const QString g_msgCannotInit = QStringLiteral("Не може да се инициализира %s.\nГрешка %ld");
const QString g_msgBadLogoFormat =
    QStringLiteral("Невалиден формат на файла!!!\nИзползвайте черно-бяла картинка без компресия");
const QString g_msgCannotOpenFile = QStringLiteral("Не може да се отвори файл %s!!!");
const QString g_msgNoPosLink = QStringLiteral("Няма връзка с POS терминалът!!!");
const QString g_msgPosCommError = QStringLiteral("Комуникационна грешка с POS терминалът!!!");
const QString g_msgLineCountRange = QStringLiteral("Броя на редовете е от %d до %d");

// The order matches the parity list in CComSetupDlg, whose index is stored as g_parity: 2 gives
// EVEN. The index has to be 0 to 2, which LoadSerialSettings ensures for stored values.
const std::array<const char*, 3> g_parityNames = {"NONE", "ODD", "EVEN"};
// Needed because the setting is not the number of stop bits: a setting of 1 reads as 1.5 and a
// setting of 0 as 1.
const std::array<const char*, 3> g_stopBitsNames = {"1", "1.5", "2"};

// clang-format off
const std::vector<QStringList> g_menuTexts = {
    {"Файл", "Изход"},
    {"Инициализация", "Дата и час", "Клише", "Опции за печат", "Фискализация", "Данъчни ставки", "ЕИК по БУЛСТАТ", "Парола на касиер", "Име на касиер", "Данни за сервитьор", "Данни за маси", "Сериен и фискален номер", "Системни параметри", "Автоматично отрязване", "Програмиране на артикул", "Изтриване на артикул", "Програмиране на департамент", "Печат лого (разр/забр)", "Зареждане на лого", "Установяване на шрифт", "Запис в ЕКЛ", "ДДС сметка", "Програмиране на текст", "Програмиране инф. за клиент", "Програмиране на валути", "Програмиране на плащане"},
    {"Продажби", "Начало нефискален бон", "Печат нефискален текст", "Край нефискален бон", "Начало фискален бон\tF2", "Продажба\tF3", "Продажба и показване\tF4", "Продажба по артикул\tF5", "Продажба по департамент\tShift+F5", "Междинна сума\tF6", "Обща сума\tF7", "Печат фискален текст\tF8", "Анулиране на бона\tF9", "Край фискален бон\tF10", "Печат инф. за клиента", "Печат дубликат на бон", "Продажба (покупка) на валута\tF11"},
    {"Отчети", "Отчет по артикули", "Отчет по касиери", "Получаване на данъчни ставки", "Отчет от ФП по номер", "Отчет от ФП по дата"},
    {"Информация", "Дата и час", "Статус", "Системни параметри", "Текущи суми", "Текущи данъци", "Последен фиск. запис", "Свободни фиск. записи", "Статус на фиск. запис", "Диаг. информация", "Текущи данъчни ставки", "ЕИК по БУЛСТАТ", "Инф. за артикул", "Инф. за департамент", "Инф. за бона", "Инф. за деня", "Получаване на клише", "Посл. номер на документ", "Информация от ФП", "Информация от ФП по дати", "Получаване на константи", "Инф. за ДДС сметка", "Инф. за текст", "Инф. за клиент", "Инф. за касиер", "Инф. за сервитьори", "Инф. за маси", "Инф. за валути", "Инф. за плащане"},
    {"Приключване на деня", "Дневен отчет\tCtrl+D", "Периодичен отчет", "Печат на ЕКЛ"},
    {"Принтер", "Придвижване на хартията", "Отрязване на хартията", "Иниц. на външен принтер"},
    {"Дисплей", "Изчистване", "Показване на текст", "Показване на дата и час", "Предаване на данни", "Прекодираща таблица"},
    {"Други", "Печат на диаг.информация", "Служебен внос\\износ", "Отваряне на чекмедже", "Тестова команда", "Системна команда", "Настройка", "Прекодираща таблица"},
    {"Комуникация", "Свързване", "Прекъсване", "Настройка"},
    {"Помощ", "За Tovrinbench..."},
    {"Сервиз", "Инициализация на дисплей", "Сервизни продажби", "Общи параметри"},
    {"Горива", "Начало/Отказ/Край на програмиране", "Програмиране на горива", "Продажба по горива"},
};
// clang-format on
