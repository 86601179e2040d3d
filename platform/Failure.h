#pragma once

#include <QString>
#include <stdexcept>

namespace korv {

// A failure a job reports to its caller: a database's, or one of the program's own (a form that
// is not available, say). Its description reads as a sentence without the final full stop,
// ready for the error box.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

} // namespace korv
