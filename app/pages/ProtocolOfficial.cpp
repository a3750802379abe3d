#include "ProtocolOfficial.h"

#include "Cp1251Codec.h"
#include "OfficialService.h"
#include "ProtocolOverlaps.h"
#include "ProtocolTotals.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cstdint>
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
    texts.sickPay = QStringFromCp1251(SickPayFigureText(sum.sickPayDays));
    texts.sickPayLimited = SickPayLimitedToMinimumWage(sum.sickPayDays);
    texts.overlapWarning = QStringFromCp1251(OverlapWarning(FindPeriodOverlaps(lines)));
    return texts;
}

QStringList ProtocolClosingLines(const OfficialTexts &official, const QString &dateText)
{
    const QString sickPay = official.sickPayLimited
        ? QStringLiteral("Пособие по временной нетрудоспособности: не выше минимального размера "
                         "оплаты труда за полный календарный месяц (стаж %1 — менее 6 месяцев, "
                         "каждый период один раз; ч. 6 ст. 7 Федерального закона № 255-ФЗ).")
              .arg(official.sickPayLength)
        : QStringLiteral("Пособие по временной нетрудоспособности: %1 среднего заработка (стаж "
                         "%2, каждый период один раз; ст. 7 Федерального закона № 255-ФЗ).")
              .arg(official.sickPay, official.sickPayLength);
    return {
        QString(),
        QStringLiteral("Стаж по правилам подсчета страхового стажа: %1 (периоды в календарном "
                       "порядке, каждые 30 дней — месяц, каждые 12 месяцев — год).")
            .arg(official.length),
        sickPay,
        QString(),
        QStringLiteral("Расчет произвел: ____________________ /____________/      %1")
            .arg(dateText),
    };
}

void FitSickPayField(QLineEdit *field)
{
    const QFontMetrics metrics = field->fontMetrics();
    int widest = 0;
    // Days of service that give each figure: the floor's words, 60, 80 and 100 %.
    for (const std::int64_t days : { 0, 6 * 30, 5 * 360, 8 * 360 })
        widest = std::max(
            widest, metrics.horizontalAdvance(QStringFromCp1251(SickPayFigureText(days))));
    // As QLineEdit sizes itself: 2 pixels beside the text on each side, the cursor's pixel,
    // the text margins, then the style's frame.
    const QMargins margins = field->textMargins();
    const int contents = widest + 2 * 2 + 1 + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth
        = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QSize size = field->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(contents, metrics.height()), field);
    field->setFixedWidth(size.width());
}

QString OfficialLengthHint()
{
    return QStringLiteral("Стаж по правилам подсчета страхового стажа — его пишут в официальные "
                          "документы: каждый период в календарном порядке (годы, месяцы, дни), "
                          "каждые 30 дней — месяц, каждые 12 месяцев — год; дни, общие для "
                          "нескольких периодов, считаются один раз. «Годы/Месяцы/Дни» протокола "
                          "считаются иначе: по 30-дневной арифметике страницы, строка за строкой "
                          "(календарный год — 1/0/1)");
}

QString SickPayHint()
{
    return QStringLiteral("Пособие по временной нетрудоспособности (ст. 7 Федерального закона "
                          "№ 255-ФЗ): стаж менее 6 месяцев — не выше МРОТ (минимального размера "
                          "оплаты труда) за полный календарный месяц, от 6 месяцев до 5 лет — "
                          "60 %, от 5 до 8 лет — 80 %, 8 лет и более — 100 % среднего заработка. "
                          "Стаж тот же, но каждый период считается один раз: «Год за полтора» "
                          "для пособия не применяется");
}

} // namespace kalvix
