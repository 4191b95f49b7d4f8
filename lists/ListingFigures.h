#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcColumns.h"
#include "calc/CalcContext.h"
#include "lists/Listing.h"
#include "lists/ResultListModel.h"

#include <QList>
#include <QString>

// The one way from a listing record to the lists' calculation cells (CalcColumns), taken by
// the result list and the history window: the calculation of the record's numbers
// (calcListingOf) with the assumptions and the settings panel's context, the Land of the
// search's address standing in where the listing's post code names none.
namespace ListingFigures {

// The same cells as a result list's extra row, with whether the listing meets every target
// the assumptions set.
ResultListModel::ExtraRow extraRow(const Listing &listing, const QString &searchAddress,
                                   const CalcAssumptions &assumptions, CalcContext context);

QList<CalcColumns::Cell> cells(const Listing &listing, const QString &searchAddress,
                               const CalcAssumptions &assumptions, CalcContext context);

} // namespace ListingFigures
