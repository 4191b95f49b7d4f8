#pragma once

#include "calc/CalcListing.h"
#include "lists/Listing.h"

// The calculation's view of a listing, from the record's numbers only (never from the cells'
// texts): price and garage, the actual cold rent a month when the row's rent is the page's
// actual rent, living area, year built, the object type of "Objektart" and the post code.
// The record keeps the commission only as whole euro worked out from the exposé's rate, so
// the exposé's rate cannot be recovered exactly: the assumptions' commission applies.
CalcListing calcListingOf(const Listing &listing);
