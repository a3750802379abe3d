#include "ProtocolOfficial.h"

#include "Cp1251Codec.h"
#include "OfficialService.h"
#include "ProtocolOverlaps.h"
#include "ProtocolTotals.h"

#include <string>
#include <vector>

namespace kalvix {

OfficialTexts OfficialTextsOf(const QStringList &memoLines)
{
    Cp1251Codec codec;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(memoLines.size()));
    for (const QString &line : memoLines) {
        // The totals drop an earlier result block before they read the periods; the
        // overlap check reads every line, so it gets the lines without that block.
        std::string encoded = codec.encode(line);
        if (!IsResultBlockLine(encoded))
            lines.push_back(std::move(encoded));
    }
    const OfficialService sum = OfficialServiceOf(lines);
    OfficialTexts texts;
    texts.length = QStringFromCp1251(OfficialLengthText(sum.days));
    texts.sickPayLength = QStringFromCp1251(OfficialLengthText(sum.sickPayDays));
    texts.sickPay = QStringFromCp1251(SickPayText(SickPayPercent(sum.sickPayDays)));
    texts.overlapWarning = QStringFromCp1251(OverlapWarning(FindPeriodOverlaps(lines)));
    return texts;
}

QStringList ProtocolClosingLines(const OfficialTexts &official, const QString &dateText)
{
    return {
        QString(),
        QStringLiteral("Стаж по правилам подсчета страхового стажа: %1 (периоды в календарном "
                       "порядке, каждые 30 дней — месяц, каждые 12 месяцев — год).")
            .arg(official.length),
        QStringLiteral("Пособие по временной нетрудоспособности: %1 среднего заработка (стаж "
                       "%2, каждый период один раз; ст. 7 Федерального закона № 255-ФЗ).")
            .arg(official.sickPay, official.sickPayLength),
        QString(),
        QStringLiteral("Расчет произвел: ____________________ /____________/      %1")
            .arg(dateText),
    };
}

QString OfficialLengthHint()
{
    return QStringLiteral("Стаж по правилам подсчета страхового стажа: каждый период в "
                          "календарном порядке (годы, месяцы, дни), каждые 30 дней — месяц, "
                          "каждые 12 месяцев — год");
}

QString SickPayHint()
{
    return QStringLiteral("Пособие по временной нетрудоспособности (ст. 7 Федерального закона "
                          "№ 255-ФЗ): стаж до 5 лет — 60 %, от 5 до 8 лет — 80 %, 8 лет и более "
                          "— 100 % среднего заработка. Стаж тот же, но каждый период считается "
                          "один раз: «Год за полтора» для пособия не применяется");
}

} // namespace kalvix
