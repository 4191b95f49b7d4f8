// The general error report: an error that leaves an event handler is shown with its text in
// a message box, and the program goes on.

#include "E2eSupport.h"

#include "app/platform/ErrorReport.h"
#include "app/platform/TessalyApplication.h"
#include "browser/PageError.h"

#include <new>
#include <stdexcept>

namespace {

// Throws from its event handler what the test hands it.
class Thrower : public QObject
{
public:
    std::function<void()> toThrow;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            toThrow();
        return QObject::event(event);
    }
};

} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT

private slots:
    void escapingErrorIsShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addRow("standard error") << 0 << QStringLiteral("Der Dateiname ist zu lang.");
        QTest::addRow("page error") << 1 << QStringLiteral("Die Seite antwortet nicht.");
        QTest::addRow("out of memory") << 2 << QStringLiteral("Nicht genug Arbeitsspeicher.");
        QTest::addRow("anything else") << 3 << QStringLiteral("Unbekannter Fehler.");
    }

    void escapingErrorIsShownAndTheProgramGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        Thrower thrower;
        thrower.toThrow = [&] {
            if (kind == 0)
                throw std::runtime_error(text.toStdString());
            if (kind == 1)
                throw PageError(text);
            if (kind == 2)
                throw std::bad_alloc();
            throw 42;
        };
        e2e::ModalAnswerer answerer;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_COMPARE(answerer.texts, QStringList{text});
        QCOMPARE(answerer.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        QCOMPARE(answerer.objectNames, QStringList{QStringLiteral("ErrorReportBox")});

        // The same through a guarded handler.
        ErrorReport::guard(nullptr, [&] { thrower.toThrow(); });
        QCOMPARE(answerer.texts, (QStringList{text, text}));

        // Events are still delivered afterwards.
        bool delivered = false;
        QTimer::singleShot(0, this, [&] { delivered = true; });
        QTRY_VERIFY(delivered);
    }
};

int main(int argc, char *argv[])
{
    e2e::usePrivateHome();
    TessalyApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "moc_E2eSupport.cpp"
#include "tst_errorreport.moc"
