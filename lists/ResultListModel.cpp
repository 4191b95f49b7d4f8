#include "lists/ResultListModel.h"

#include "lists/ResultColumns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

ResultListModel::ResultListModel(const QStringList &captions, QChar decimalSeparator,
                                 QObject *parent)
    : QAbstractTableModel(parent), m_captions(captions), m_decimalSeparator(decimalSeparator)
{
}

bool ResultListModel::textToFloat(const QString &text, QChar decimalSeparator, long double &value)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    const QString body = text.mid(begin, end - begin);

    const QString upper = body.toUpper();
    if (upper == QLatin1String("INF") || upper == QLatin1String("+INF")) {
        value = std::numeric_limits<long double>::infinity();
        return true;
    }
    if (upper == QLatin1String("-INF")) {
        value = -std::numeric_limits<long double>::infinity();
        return true;
    }
    if (upper == QLatin1String("NAN")) {
        value = std::numeric_limits<long double>::quiet_NaN();
        return true;
    }

    // Validate and rewrite as plain ASCII with a point, which from_chars reads whatever
    // the C locale says.
    std::string ascii;
    ascii.reserve(static_cast<size_t>(body.size()));
    qsizetype i = 0;
    bool negative = false;
    if (i < body.size() && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-'))) {
        negative = body.at(i) == QLatin1Char('-');
        ++i;
    }
    int mantissaDigits = 0;
    int integerDigits = 0;   // significant digits before the separator
    int leadingFraction = 0; // zeros after the separator before the first significant digit
    bool separatorSeen = false;
    bool significantSeen = false;
    for (; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (isDigit(c)) {
            ++mantissaDigits;
            if (c != QLatin1Char('0'))
                significantSeen = true;
            if (!separatorSeen && significantSeen)
                ++integerDigits;
            if (separatorSeen && !significantSeen)
                ++leadingFraction;
            ascii.push_back(static_cast<char>(c.unicode()));
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            ascii.push_back('.');
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    long exponent = 0;
    if (i < body.size() && (body.at(i) == QLatin1Char('E') || body.at(i) == QLatin1Char('e'))) {
        ascii.push_back('e');
        ++i;
        bool exponentNegative = false;
        if (i < body.size() && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-'))) {
            exponentNegative = body.at(i) == QLatin1Char('-');
            if (exponentNegative)
                ascii.push_back('-');
            ++i;
        }
        int exponentDigits = 0;
        for (; i < body.size() && isDigit(body.at(i)); ++i) {
            ++exponentDigits;
            ascii.push_back(static_cast<char>(body.at(i).unicode()));
            if (exponent < 100000)
                exponent = exponent * 10 + body.at(i).digitValue();
        }
        if (exponentDigits == 0)
            return false;
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != body.size())
        return false;

    long double result = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the format's range: too large is infinite, too small is zero.
        const long magnitude = exponent + (integerDigits > 0 ? integerDigits : -leadingFraction);
        result = magnitude > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
    } else if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
        return false;
    }
    value = negative ? -result : result;
    return true;
}

int ResultListModel::ListView1Compare(const QStringList &first, const QStringList &second,
                                      QChar decimalSeparator)
{
    int result = -1;
    long double a = 0;
    long double b = 0;
    if (first.size() <= ResultColumns::RenditeColumn ||
        second.size() <= ResultColumns::RenditeColumn)
        return result;
    if (!textToFloat(first.at(ResultColumns::RenditeColumn), decimalSeparator, a) ||
        !textToFloat(second.at(ResultColumns::RenditeColumn), decimalSeparator, b))
        return result;
    if (a < b)
        result = 1;
    else if (a > b)
        result = -1;
    else
        result = 0;
    return result;
}

ResultListModel::Row ResultListModel::makeRow(const QStringList &cells, QChar decimalSeparator)
{
    Row row;
    row.cells = cells;
    long double key = 0;
    if (cells.size() > ResultColumns::RenditeColumn &&
        textToFloat(cells.at(ResultColumns::RenditeColumn), decimalSeparator, key) &&
        std::isfinite(key)) {
        row.finite = true;
        row.key = key;
    }
    return row;
}

bool ResultListModel::comesBefore(const Row &a, const Row &b)
{
    if (!a.finite)
        return false;
    if (!b.finite)
        return true;
    return a.key > b.key;
}

void ResultListModel::addRow(const QStringList &cells)
{
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(makeRow(cells, m_decimalSeparator));
    m_order.push_back(row);
    endInsertRows();
}

void ResultListModel::sort()
{
    while (m_sorted < static_cast<int>(m_order.size())) {
        const int from = m_sorted;
        // After all rows that are not behind it: equal rows keep the order of adding.
        const auto place = std::upper_bound(
            m_order.cbegin(), m_order.cbegin() + from, rowAt(from),
            [this](const Row &row, int index) { return comesBefore(row, m_rows.at(index)); });
        const int to = static_cast<int>(place - m_order.cbegin());
        if (to != from) {
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
            std::rotate(m_order.begin() + to, m_order.begin() + from, m_order.begin() + from + 1);
            endMoveRows();
        }
        ++m_sorted;
    }
}

int ResultListModel::count() const
{
    return static_cast<int>(m_rows.size());
}

void ResultListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_order.clear();
    m_sorted = 0;
    endResetModel();
}

QStringList ResultListModel::captions() const
{
    return m_captions;
}

QStringList ResultListModel::cells(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QStringList();
    return rowAt(row).cells;
}

QChar ResultListModel::decimalSeparator() const
{
    return m_decimalSeparator;
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rowAt(index.row()).cells.value(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_captions.at(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        result |= Qt::ItemIsEditable;
    return result;
}

bool ResultListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != 0 ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    QStringList &cells = m_rows[m_order[size_t(index.row())]].cells;
    const QString text = value.toString();
    if (cells.isEmpty())
        cells.append(text);
    else
        cells[0] = text;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
