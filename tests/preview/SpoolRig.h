/*
 * A report engine for tests: SpoolRig wires a SpoolFile, PreviewState and TextMeasurer into a
 * PageModel in the test folder, and Drawn or DrawnOnPage turn one page's records into short text
 * lines that tests compare. Members are declared before the model that takes them, so they are
 * built first.
 */
#pragma once

#include "PageModel.h"
#include "PreviewState.h"
#include "QStringPrinting.h"
#include "SpoolFile.h"
#include "TestFolder.h"
#include "TextMeasurer.h"

#include <QFile>
#include <QStringList>

// A report engine on a spool of its own in the test run's folder, with no window.
struct SpoolRig {
    explicit SpoolRig(const QString& folder = TestFolder(QStringLiteral("spool")))
        : spool(QStringLiteral("z$_abc02"), folder), model(spool, state, measurer) {
        // Each rig starts on an emptied spool with offsets "0","0", whatever an earlier run left
        // in the folder.
        spool.ResetSpool();
    }

    // The whole spool file as raw bytes, or empty if it cannot be opened.
    QByteArray FileBytes() const {
        QFile file(spool.FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    preview::SpoolFile spool;
    preview::PreviewState state;
    preview::TextMeasurer measurer;
    preview::PageModel model;
};

// What a page draws, one entry per text or box, in a form a person reads:
// "left 567,963.9 8b 'text'", "right ...", "centred ...", "box x1,y1 x2,y2 colour style".
inline QStringList Drawn(const std::vector<preview::SpoolRecord>& records) {
    using preview::RecordKind;
    QStringList drawn;
    // The latest font size, bold flag and position, set by their records and applied to each text
    // that follows. A bold value of "0" drops the "b".
    QString size, bold, x, y;
    for (const auto& record : records) {
        const auto text = [&](const char* align) {
            drawn << QStringLiteral("%1 %2,%3 %4%5 '%6'")
                         .arg(QLatin1String(align), x, y, size, bold == u"0" ? "" : "b",
                              record.Value(0));
        };
        switch (record.kind) {
        case RecordKind::SetFontSize:
            size = record.Value(0);
            break;
        case RecordKind::SetFontBold:
            bold = record.Value(0);
            break;
        case RecordKind::SetCurrentX:
            x = record.Value(0);
            break;
        case RecordKind::SetCurrentY:
            y = record.Value(0);
            break;
        case RecordKind::TextLeft:
            text("left");
            break;
        case RecordKind::TextRight:
            text("right");
            break;
        case RecordKind::TextCentered:
            text("centred");
            break;
        case RecordKind::LineRecord:
            // A line record's six values in the order x1,y1 x2,y2, colour and style.
            drawn << QStringLiteral("box %1,%2 %3,%4 %5 %6")
                         .arg(record.Value(0), record.Value(1), record.Value(2), record.Value(3),
                              record.Value(4), record.Value(5));
            break;
        // Page starts, page ends and any other kinds draw nothing, so they are left out.
        default:
            break;
        }
    }
    return drawn;
}

inline QStringList DrawnOnPage(preview::SpoolFile& spool, int page) {
    const auto records = preview::ReadPageRecords(spool, page);
    // A missing page becomes the single entry "(no page)", so a failed comparison prints something
    // readable.
    return records ? Drawn(*records) : QStringList{QStringLiteral("(no page)")};
}
