#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database layer. Its description reads as a sentence without the final
// full stop, ready for the error box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

} // namespace db
