// The XML form of a production calendar that a user imports.

#include "ProductionCalendarXml.h"

#include "TestHolidays.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kalvix {
namespace {

using testing::Days;

// ---------------------------------------------------------------------------------------
// The XML form.

const char kValidXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<calendar year="2028" lang="ru" date="2027.09.01" country="ru">
  <holidays>
    <holiday id="1" title="Новогодние каникулы"/>
    <holiday id="2" title="День народного единства"/>
  </holidays>
  <days>
    <day d="01.03" t="1" h="1"/>
    <day d="11.03" t="2"/>
    <day d="11.04" t="1" h="2"/>
    <day d="11.06" t="1" f="11.04"/>
    <day d="11.11" t="3"/>
  </days>
</calendar>
)";

struct XmlRow
{
    const char *name;
    std::string xml;
    const char *errorPart; // empty for a valid file
};

void PrintTo(const XmlRow &row, std::ostream *os)
{
    *os << row.name;
}

class XmlTest : public ::testing::TestWithParam<XmlRow>
{
};

std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST_P(XmlTest, ReadsOnlyAProductionCalendar)
{
    const XmlRow &row = GetParam();
    YearDayMarks marks;
    marks.Year = 1;
    QString error;
    const bool ok = ReadProductionCalendarXml(QByteArray::fromStdString(row.xml), marks, error);
    EXPECT_EQ(ok, std::string(row.errorPart).empty()) << error.toStdString();
    if (ok)
        return;
    EXPECT_TRUE(error.contains(QString::fromUtf8(row.errorPart))) << error.toStdString();
    EXPECT_EQ(marks, YearDayMarks {}) << "a refused file gives no marks";
}

INSTANTIATE_TEST_SUITE_P(Files, XmlTest,
    ::testing::Values(XmlRow { "valid", kValidXml, "" },
        XmlRow { "not_well_formed", Replaced(kValidXml, "</days>", "</day>"), "не XML" },
        XmlRow { "cut_off", std::string(kValidXml).substr(0, 300), "не XML" },
        XmlRow { "not_xml_at_all", "01:> 1 2", "не XML" }, XmlRow { "empty", "", "не XML" },
        XmlRow { "wrong_root",
            Replaced(Replaced(kValidXml, "<calendar", "<kalendar"), "</calendar>", "</kalendar>"),
            "<kalendar>" },
        XmlRow { "no_year", Replaced(kValidXml, "year=\"2028\"", "yr=\"2028\""), "year" },
        XmlRow { "year_out_of_range", Replaced(kValidXml, "2028", "1200"), "year" },
        XmlRow { "day_out_of_range", Replaced(kValidXml, "11.11", "02.30"), "02.30" },
        XmlRow { "month_out_of_range", Replaced(kValidXml, "11.11", "13.01"), "13.01" },
        XmlRow { "day_not_mm_dd", Replaced(kValidXml, "11.11", "2028-11-11"), "2028-11-11" },
        XmlRow { "unknown_t", Replaced(kValidXml, "t=\"3\"", "t=\"4\""), "t=\"4\"" },
        XmlRow { "no_t", Replaced(kValidXml, "t=\"3\"", ""), "t=\"\"" },
        XmlRow { "no_days", "<calendar year=\"2028\"><holidays/></calendar>", "<days>" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Xml, MarksAsTheYearFileKeepsThem)
{
    YearDayMarks marks;
    QString error;
    ASSERT_TRUE(ReadProductionCalendarXml(QByteArray(kValidXml), marks, error));
    EXPECT_EQ(marks.Year, 2028);
    EXPECT_EQ(marks.Months[0].Holidays, Days({ 3 }));
    EXPECT_EQ(marks.Months[10].Holidays, Days({ 4, 6 }));
    EXPECT_EQ(marks.Months[10].ShortDays, Days({ 3 }));
    EXPECT_EQ(marks.Months[10].WorkingDays, Days({ 11 })) << "03.11.2028 is a Friday";
    EXPECT_EQ(marks.Months[10].TransferredDaysOff, Days({ 6 })) << "moved from the 4th";
    EXPECT_EQ(marks.Months[0].TransferredDaysOff, 0u) << "a day of a holiday";
}

// A day off that names the date it came from and no holiday is a moved one; a day of a
// holiday is a holiday proper, and so is a day off that names neither.
TEST(Xml, MovedDaysOffAreToldFromHolidays)
{
    const char xml[] = R"xml(<calendar year="2026">
  <holidays><holiday id="1" title="Новогодние каникулы"/></holidays>
  <days>
    <day d="01.01" t="1" h="1"/>
    <day d="01.09" t="1" f="01.03"/>
    <day d="03.09" t="1" f=" "/>
    <day d="05.11" t="1" h="1" f="05.09"/>
    <day d="06.15" t="1"/>
    <day d="11.01" t="3" f="11.03"/>
    <day d="12.31" t="1" f="01.04"/>
  </days>
</calendar>
)xml";
    YearDayMarks marks;
    QString error;
    ASSERT_TRUE(ReadProductionCalendarXml(QByteArray(xml), marks, error)) << error.toStdString();
    EXPECT_EQ(marks.Months[0].Holidays, Days({ 1, 9 }));
    EXPECT_EQ(marks.Months[0].TransferredDaysOff, Days({ 9 }));
    EXPECT_EQ(marks.Months[2].Holidays, Days({ 9 }));
    EXPECT_EQ(marks.Months[2].TransferredDaysOff, 0u) << "an empty f names no date";
    EXPECT_EQ(marks.Months[4].TransferredDaysOff, 0u) << "a day of a holiday";
    EXPECT_EQ(marks.Months[5].TransferredDaysOff, 0u);
    EXPECT_EQ(marks.Months[10].TransferredDaysOff, 0u) << "a working day is never one";
    EXPECT_EQ(marks.Months[10].WorkingDays, Days({ 1 }));
    EXPECT_EQ(marks.Months[11].TransferredDaysOff, Days({ 31 }));
}

// The public files of 2020 and 2021 mark a decree's non-working days as days off (t="1")
// of a holiday whose title names the decree.
TEST(Xml, DaysOfADecreeAreAKindOfTheirOwn)
{
    const char xml[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<calendar year="2020" lang="ru" country="ru">
  <days>
    <day d="04.29" t="1" h="3"/>
    <day d="04.30" t="2" h="3"/>
    <day d="05.01" t="1" h="1"/>
    <day d="05.08" t="1" h="4"/>
    <day d="05.08" t="2"/>
    <day d="06.24" t="1" h="9"/>
    <day d="07.01" t="1"/>
  </days>
  <holidays>
    <holiday id="1" title="Праздник Весны и Труда"/>
    <holiday id="3" title="Нерабочие дни (Указ Президента от 02.04.2020 №239)"/>
    <holiday id="4" title="Указ Президента №294"/>
  </holidays>
</calendar>
)xml";
    YearDayMarks marks;
    QString error;
    ASSERT_TRUE(ReadProductionCalendarXml(QByteArray(xml), marks, error)) << error.toStdString();
    EXPECT_EQ(marks.Months[3].DecreeDays, Days({ 29, 30 }));
    EXPECT_EQ(marks.Months[3].Holidays, 0u);
    EXPECT_EQ(marks.Months[3].ShortDays, Days({ 30 })) << "a t=2 day of a decree is both";
    EXPECT_EQ(marks.Months[4].Holidays, Days({ 1 }));
    EXPECT_EQ(marks.Months[4].DecreeDays, Days({ 8 })) << "<holidays> may follow <days>";
    EXPECT_EQ(marks.Months[4].ShortDays, Days({ 8 })) << "a date listed twice gets both";
    // A holiday the file does not list, and a day without one, stay days off.
    EXPECT_EQ(marks.Months[5].Holidays, Days({ 24 }));
    EXPECT_EQ(marks.Months[6].Holidays, Days({ 1 }));
    EXPECT_EQ(marks.Months[5].DecreeDays | marks.Months[6].DecreeDays, 0u);
}

TEST(Xml, FilesAreLimitedInSizeAndKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    YearDayMarks marks;
    QByteArray bytes;
    QString error;

    const QString valid = dir.filePath("valid.xml");
    {
        QFile file(valid);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kValidXml);
    }
    EXPECT_TRUE(ReadProductionCalendarXmlFile(valid, marks, bytes, error));
    EXPECT_EQ(bytes, QByteArray(kValidXml));

    // 100 MB: refused by its size, never read (the file is sparse).
    const QString huge = dir.filePath("huge.xml");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kValidXml);
        ASSERT_TRUE(file.resize(100 * 1000 * 1000));
    }
    EXPECT_FALSE(ReadProductionCalendarXmlFile(huge, marks, bytes, error));
    EXPECT_TRUE(error.contains(QStringLiteral("больше 1024 КиБ"))) << error.toStdString();
    EXPECT_TRUE(bytes.isEmpty());

    EXPECT_FALSE(ReadProductionCalendarXmlFile(dir.path(), marks, bytes, error));
    EXPECT_FALSE(ReadProductionCalendarXmlFile(dir.filePath("none.xml"), marks, bytes, error));
}

} // namespace
} // namespace kalvix
