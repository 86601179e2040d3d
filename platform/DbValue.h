#pragma once

#include "DateText.h"
#include "Money.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace db {

// The type codes a field reports, from the column's declared type (as the data-access
// library of the original platform numbered them; stored files and callers rely on them).
enum class AdoType : int {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Boolean = 11,
    VarChar = 200,
    LongVarChar = 201,
};

// One value read from or bound into the inventory file.
class Value {
public:
    enum class Kind { Null, Integer, Real, Text, Money, Date, YesNo };

    Value() = default;
    Value(bool) = delete; // Yes/No is stored as -1/0: say Value::YesNo
    Value(int v) : m_data(static_cast<qint64>(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}
    Value(korv::Money v) : m_data(v) {}
    Value(const QDateTime& v) : m_data(korv::WallClock(v)) {}
    Value(const QDate& v) : m_data(korv::WallClock(v)) {}
    static Value YesNo(bool v) { return Value(YesNoFlag{v}); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    qint64 toInteger() const;    // numbers rounded; texts by their numeric value
    double toDouble() const;     // texts by their numeric value; Null 0
    korv::Money toMoney() const; // to the nearest ten-thousandth
    std::optional<QDateTime> toDate() const;
    bool toBool() const; // non-zero is Yes
    // The value as text: numbers in plain form ("2.5"), Yes/No as "-1" or "0", dates as
    // "dd-mmm-yy" (with " hh:mm AMPM" when they carry a time of day), Null as "".
    QString toText() const;

    friend bool operator==(const Value& a, const Value& b) { return a.m_data == b.m_data; }

private:
    struct YesNoFlag {
        bool value;
        friend bool operator==(YesNoFlag a, YesNoFlag b) { return a.value == b.value; }
    };
    explicit Value(YesNoFlag v) : m_data(v) {}
    template <class T> const T* as() const { return std::get_if<T>(&m_data); }

    std::variant<std::monostate, qint64, double, QString, korv::Money, QDateTime, YesNoFlag> m_data;
};

using Params = std::vector<Value>;

} // namespace db
