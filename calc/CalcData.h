#pragma once

#include <QByteArray>

// The data files compiled into the program (calc/data/, through calc.qrc).
namespace CalcData {

// The bytes of a compiled-in file: "grunderwerbsteuer.csv" or "plz-land.csv".
QByteArray builtInFile(const char *name);

} // namespace CalcData
