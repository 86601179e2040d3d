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

// The words for a file that is no inventory at all, for one whose contents are damaged, and
// for a disk without room, whether the engine or a file copy finds out.
QString NotInventoryText(const QString& path);
QString DamagedText(const QString& path);
QString DiskFullText(const QString& path);
// True for a description DamagedText made.
bool ReportsDamage(const QString& description);

} // namespace db
