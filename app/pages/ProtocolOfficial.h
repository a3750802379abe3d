#pragma once

// The official length of service of the memo's protocol (service/OfficialService) as the
// page and the printed protocol show it.

#include <QString>
#include <QStringList>

class QLineEdit;

namespace kalvix {

struct OfficialTexts
{
    QString length; // "2 г. 0 мес. 0 дн."
    QString sickPayLength; // the same with every period counted once
    QString sickPay; // "60 %", "80 %", "100 %", or under six months "не выше МРОТ"
    bool sickPayLimited = false; // under six months: the minimum wage, no percentage
    QString overlapWarning; // empty when no added periods overlap
};

// For the memo's lines as they stand before a totals run rewrites them: the periods the run
// reads, and no other line, take part.
OfficialTexts OfficialTextsOf(const QStringList &lines);

// What the printed protocol carries under its lines: the official total with its rule, the
// sick-pay percentage (or its minimum-wage limit), and a line to sign with the date.
QStringList ProtocolClosingLines(const OfficialTexts &official, const QString &dateText);

// Gives the sick-pay field the width of the widest figure it can show ("не выше МРОТ"),
// in its own font and style, so that no figure is cut.
void FitSickPayField(QLineEdit *field);

// The hints of the page's fields.
QString OfficialLengthHint();
QString SickPayHint();

} // namespace kalvix
