#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The data files compiled into the program (calc/data/, through calc.qrc).
namespace CalcData {

// The bytes of a compiled-in file: "grunderwerbsteuer.csv", "plz-land.csv", "plz-kreis.csv"
// or "kreis-miete.csv".
QByteArray builtInFile(const char *name);

// The number of five ASCII digits (a post code, a Kreis key), blanks around them ignored,
// else -1.
int fiveDigitNumber(QByteArrayView text);
int fiveDigitNumber(QStringView text);

} // namespace CalcData
