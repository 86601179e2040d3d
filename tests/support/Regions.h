#pragma once

#include <QLocale>
#include <QString>

// A region put in place of the computer's own while a test runs, as the person's regional
// settings would set it ("de_DE", "en_IN"); the computer's own is given back when done.
class RegionForTest {
public:
    explicit RegionForTest(const char* name) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~RegionForTest() { QLocale::setDefault(m_own); }
    RegionForTest(const RegionForTest&) = delete;
    RegionForTest& operator=(const RegionForTest&) = delete;

private:
    QLocale m_own;
};
