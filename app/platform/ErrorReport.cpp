/*
 * Shows error texts in a modal critical box titled with the application name, and turns the
 * exception being handled into a text by catching it by type.
 */
#include "app/platform/ErrorReport.h"

#include "browser/PageError.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <new>
#include <stdexcept>

void ErrorReport::show(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorReportBox"));
    box.exec();
}

QString ErrorReport::currentExceptionText()
{
    try {
        // Rethrows the active exception so that the handlers below can pick its type; outside a
        // catch block this calls std::terminate.
        throw;
    } catch (const PageError &error) {
        return error.message();
    } catch (const std::bad_alloc &) {
        // Its own text would be "std::bad_alloc".
        return QStringLiteral("Nicht genug Arbeitsspeicher.");
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler.");
    }
}
