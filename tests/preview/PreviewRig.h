/*
 * Gives the window tests a preview window built over the rig's spool and state, and helpers to
 * drive it as a person does. Build fills it with the sample report and shows it; the other helpers
 * find the window's labels, toolbar buttons, page surface and scroll bars by object name, to read
 * them, click them or press keys on the window.
 */
#pragma once

#include "PageSurface.h"
#include "SampleReport.h"
#include "SpoolRig.h"
#include "frmPrntPrv.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

// A report built with the preview window as its page break host, as the report program does.
struct PreviewRig : SpoolRig {
    using SpoolRig::SpoolRig;

    // Base classes are built before members, so the spool and state exist by the time the window
    // takes them.
    frmPrntPrv window{spool, state};

    int Build(int rows) {
        model.SetPageBreakHost(&window);
        const int written = WriteSampleReport(model, state, rows);
        state.SetVisible(true);
        model.ShowPageInfo();
        return written;
    }
    QString Label(const char* name) const {
        return window.findChild<QLabel*>(QLatin1String(name))->text();
    }
    QString Status() const {
        return Label("aPag") + QStringLiteral(" of ") + Label("tPag") + u' ' + Label("zPag");
    }
    void Click(int index) {
        QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("cmdButton%1").arg(index)),
                          Qt::LeftButton);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&window, key, modifiers);
    }
    preview::PageSurface& Surface() const { return *window.findChild<preview::PageSurface*>(); }
    QScrollBar& Bar(const char* name) const {
        return *window.findChild<QScrollBar*>(QLatin1String(name));
    }
};
