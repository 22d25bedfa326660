/*
 * Holds the names under which the two taxi controllers look up their scene elements, and the
 * numbers of their panels. The constructors turn most of the names into handles once, so a string
 * has to match the scene's id exactly, including its uneven prefixes.
 */
#pragma once
// Element ids of the taxi cab panel and its details panel, shared by the controllers and the layout check.

#include <string_view>

#include "engine/PanelTable.h"

namespace vantorel::taxi_ids {

// Aliases of the panel table, so a panel's number is set in one place.
inline constexpr int kTaxiCabPanel = panel::kTaxiCab;
inline constexpr int kDetailsPanel = panel::kTaxiCabDetails;

// The taxi cab panel.
inline constexpr std::string_view kCityName = "TaxiCab.CityName";
// Shown only while the permit is missing.
inline constexpr std::string_view kPermit = "TaxiCab.Permit";
// ChangeUI shows exactly one of this and kUnLocked: the offer or the owned city.
inline constexpr std::string_view kLocked = "TaxiCab.Locked";
inline constexpr std::string_view kUnLocked = "TaxiCab.UnLocked";
// The top of this panel also gives the offer's height when it is hidden.
inline constexpr std::string_view kOffice = "TaxiCab.Office";
inline constexpr std::string_view kOfficePrice = "TaxiCab.OfficePrice";
inline constexpr std::string_view kManagerSalary = "TaxiCab.ManagerSalary";
inline constexpr std::string_view kBillsExpenses = "TaxiCab.BillsExpenses";
inline constexpr std::string_view kEmployeesSalary = "TaxiCab.EmployeesSalary";
inline constexpr std::string_view kOtherExpenses = "TaxiCab.OtherExpenses";
inline constexpr std::string_view kGarageOwned = "TaxiCab.GarageOwned";
inline constexpr std::string_view kCarsOwned = "TaxiCab.CarsOwned";
inline constexpr std::string_view kIncome = "TaxiCab.Income";
inline constexpr std::string_view kOfficeExpenses = "TaxiCab.OfficeExpenses";
inline constexpr std::string_view kGarageExpenses = "TaxiCab.GarageExpenses";
inline constexpr std::string_view kDriverSalary = "TaxiCab.DriverSalary";
inline constexpr std::string_view kFuelExpenses = "TaxiCab.FuelExpenses";

// The taxi cab details panel.
inline constexpr std::string_view kHeading = "TaxiCabDetailsPanel.Heading";
inline constexpr std::string_view kOptionButtons = "TaxiCabDetails.OptionButtons";
// MarkTaxiDetails in the taxi module spells this id out, so both have to change together.
inline constexpr std::string_view kBuyTab = "TaxiCabDetails.b0";
inline constexpr std::string_view kSellTab = "TaxiCabDetails.b1";
inline constexpr std::string_view kText = "TaxiCabDetails.text";
// The label reads "Buy" or "Sell" with the view.
inline constexpr std::string_view kAccept = "TaxiCabDetails.Accept";
inline constexpr std::string_view kBulkButtons = "TaxiCabDetails.BulkButtons";
// Only the colour of this element and the next is read.
inline constexpr std::string_view kNormalColour = "TaxiCabDetails.color0";
inline constexpr std::string_view kHighlightColour = "TaxiCabDetails.color1";

}  // namespace vantorel::taxi_ids
