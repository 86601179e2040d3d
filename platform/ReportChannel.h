#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace korv {

// The channel between the main program and each report program it starts, by which the main
// program learns the captions of the report windows it started and closes them, and no other
// program's windows.
//
// The main program listens on a local socket that only its user can reach, and names it to
// each report program it starts in the environment variable KORV_REPORT_CHANNEL; the command
// line carries the report's words alone. A report program started in any other way has no
// channel and is never closed by a main program.
//
// Both ends write lines of UTF-8 text, each ending in "\n":
//   report program -> main program   "caption " + the preview window's caption, when the
//                                    window shows (again whenever its caption changes)
//   main program -> report program   "close": the close request. The report program handles it
//                                    exactly as the user's close of its preview window
//   report program -> main program   "closed", once the request has been handled; then it ends
//   report program -> main program   "ready", once its report is built and the preview shows
//                                    it whole (or its error); a main program may ignore it
// The main program asks all the windows it closes at once, then waits for "closed", or for the
// end of the connection, from all of them together, for a bounded time; a report program that
// it started and that has not answered by then is ended.
// A report program connects before it shows its window and keeps the connection until it ends;
// when the main program ends first, the report program goes on as it was.
inline constexpr char kReportChannelVariable[] = "KORV_REPORT_CHANNEL";
// The main program also names the inventory it has open to each report program it starts, in
// the environment variable KORV_REPORT_INVENTORY: the report reads that one whether or not the
// settings could store it, when its channel connects; without a channel the name is not taken.
// The password never travels: both programs read it from the settings.
inline constexpr char kReportInventoryVariable[] = "KORV_REPORT_INVENTORY";
inline const QByteArray kReportCaptionLine = QByteArrayLiteral("caption ");
inline const QByteArray kReportCloseLine = QByteArrayLiteral("close");
inline const QByteArray kReportClosedLine = QByteArrayLiteral("closed");
inline const QByteArray kReportReadyLine = QByteArrayLiteral("ready");

// The report program's end of the channel.
class ReportChannel : public QObject {
    Q_OBJECT
public:
    explicit ReportChannel(QObject* parent = nullptr);

    // Connects to the main program named in the environment; false when there is none.
    bool Connect();
    bool IsConnected() const;

    // Tells the main program the caption of the preview window now showing.
    void AnnounceCaption(const QString& caption);
    // Says that the close request has been handled; the program ends next.
    void AnswerClosed();
    // Says that the report is built and its preview shows it.
    void AnnounceReady();

signals:
    // The main program asks the preview window to close.
    void CloseRequested();
    // The main program has gone.
    void Disconnected();

private:
    void ReadLines();
    void WriteLine(const QByteArray& line);

    QLocalSocket* m_socket;
};

} // namespace korv
