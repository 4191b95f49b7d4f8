#pragma once

#include "calc/CalcListing.h"
#include "lists/Listing.h"

// The calculation's view of a listing, from the record's numbers only (never from the cells'
// texts): price and garage, the actual cold rent a month to the cent when the row's rent is
// the page's actual rent, living area, year built, the exposé's commission, its kind of
// property (by the type text "Objektart" where the record has none), its units and the post
// code.
CalcListing calcListingOf(const Listing &listing);
