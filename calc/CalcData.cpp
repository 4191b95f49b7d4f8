#include "calc/CalcData.h"

#include <QFile>

// Outside any namespace, as Q_INIT_RESOURCE requires; the resources live in a static library.
static void initCalcResources()
{
    Q_INIT_RESOURCE(calc);
}

QByteArray CalcData::builtInFile(const char *name)
{
    static const bool initialised = (initCalcResources(), true);
    Q_UNUSED(initialised);
    QFile file(QLatin1String(":/calc/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
