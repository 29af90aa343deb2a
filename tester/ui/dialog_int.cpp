/*
 * Reads the text of an integer box by hand, trimming blanks, taking one sign and then only digits,
 * and words the message for a range.
 */
#include "ui/dialog_int.h"

namespace ui {

namespace {

bool IsBlank(QChar c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ParseDialogInt(const QString& text, int& value) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    qsizetype at = begin;
    const bool negative = at < end && text[at] == '-';
    if (at < end && (text[at] == '-' || text[at] == '+')) ++at;
    if (at == end) return false;
    long long number = 0;
    for (; at < end; ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        number = number * 10 + (text[at].unicode() - '0');
        // Tested after every digit, so number cannot overflow. 2147483648 passes here because
        // "-2147483648" is a valid int; without the minus it is refused after the loop.
        if (number > 2147483648LL) return false;
    }
    if (negative) number = -number;
    if (number > 2147483647LL) return false;
    if (number == 0 && text[begin] != '0') return false;
    value = static_cast<int>(number);
    return true;
}

QString EnterIntegerBetween(int low, int high) {
    return QStringLiteral("Enter an integer between %1 and %2.").arg(low).arg(high);
}

}  // namespace ui
