// Which notices read as refusals: every refusal the game shows, names and figures filled in as the game fills
// them, and every success, which must not.
#include <gtest/gtest.h>

#include <string>

#include "engine/NoticeKinds.h"

namespace vantorel {
namespace {

// Runs NoticeKindOf over two hand-written lists and expects Refusal for the first and Success for
// the second. The function is given the text alone, so wording is what tells the kinds apart. The
// tests hold each other in check: a rule loosened to catch one more refusal may swallow a success.
// A new or reworded notice is covered here once its text is added to the list it belongs to.
TEST(NoticeKinds, EveryRefusalOfTheGameIsARefusal) {
  // A filled-in name can open the notice, as in "Lakeside Cottage is mortgaged!", so fixed first
  // words are not enough to go by. Capitals vary as well: "Not enough Cash!" and "Not enough
  // cash!" must both read as refusals. Some texts hold a line break, which stays in the text that
  // is judged.
  for (const std::string text : {
           "Find a job to earn money!",
           "Find somewhere to stay!",
           "Get Food and Clothes from Shop.",
           "Job requires health insurance!\nBuy health insurance from shop.",
           "Do not own any camera!\nBuy a camera or get another job.",
           "Not enough social media followers!",
           "Need more gym training!",
           "Your expenses are greater than your income!",
           "Write a valid name!",
           "Not doing any job currently.",
           "Already working as Dishwasher",
           "Already attending Driving License course\n2 months remaining for completion",
           "Already in education.\nCan attend only 1 course at a time",
           "Driving License course already completed",
           "No Course currently enrolled.",
           "Requires Driving License",
           "Requires taxi business permit to buy an office",
           "Real Estate Investing required to buy/sell/mortgage rental properties",
           "Do not own any camera.\nBuy a camera for pics and videos!",
           "Amount not valid",
           "Not enough Cash!",
           "Not enough cash!",
           "Not enough cash to buy Hatchback",
           "Not enough cash to buy taxi business permit",
           "Not enough cash to buy the CEO office of Harbourview",
           "Not enough cash! You need $12,500",
           "Not enough cash!\nYou need $40,000 for downpayment.",
           "Not enough cash!\nYou need $400,000",
           "Bank rejected your offer. Your loans are greater than your assets.",
           "Bank rejected your offer. Loan amount is greater than your net worth.",
           "Lakeside Cottage is mortgaged!\nCannot sell mortgaged property",
           "Can only mortgage one rental property!",
           "Select amount of shares to buy!",
           "Can only purchase 10,000,000 shares of Northwind Foods",
           "Do not own any shares of Northwind Foods",
           "Can only purchase in month 3",
           "Loan not paid. Cannot Sell Asset!",
           "Cannot purchase more than 50 garages.",
           "Not enough Cash to purchase this garage.",
           "Cannot purchase more than 250 cabs in this city.",
           "Not enough space to store this cab.\nPurchase a new garage.",
           "Not enough Cash to purchase this cab.",
           "Do not own any garage in this city.",
           "Cannot sell garage when cabs are stored.\nSell cabs to empty garage.",
           "Do not own any cabs in this city.",
           "No Ad Available. Check your internet connection or Try again later",
       }) {
    // EXPECT lets the loop go on after a mismatch, so one run prints each wording that was
    // misjudged.
    EXPECT_EQ(NoticeKindOf(text), NoticeKind::Refusal) << text;
  }
}

// Some of these come close to refusals. "No health insurance!" starts like "No Course currently
// enrolled.", and "Driving License completed" lacks two words of "Driving License course already
// completed", yet the first of each pair is a success.
TEST(NoticeKinds, SuccessesAreNotRefusals) {
  // Spacing and figures are part of the texts, such as the two spaces in "Now renting  Studio
  // Flat" and the ungrouped $12000.
  for (const std::string text : {
           "Welcome to Vantorel Ann Lee!",
           "Started new job as Dishwasher",
           "You left your resignation and walked out!",
           "Started studying for Driving License",
           "Driving License completed",
           "Course cancelled!",
           "Started eating at Street Food",
           "Started buying Thrift Basics",
           "Purchased regular health insurance!",
           "No health insurance!",
           "Started gym training!",
           "Gym membership cancelled!",
           "$100 donated for charity purposes!\nGained 3 followers.",
           "Started uploading 5 pics per month",
           "Started uploading 1 videos per month",
           "Now renting  Studio Flat",
           "Started living in  Lakeside Cottage",
           "Purchased Hatchback for $12000",
           "Sold Hatchback for $6000",
           "Sold Lakeside Cottage for Cash $300,000",
           "Mortgaged Lakeside Cottage for cash!",
           "Purchased Lakeside Cottage with Mortgage liability",
           "Total Cash deposited in bank!",
           "Total Bank Balance withdrawn!",
           "Direct deposit disabled!",
           "Taxi business permit acquired for $500,000",
           "Purchased garage in Harbourview for $50,000",
           "Cash increased by 1,000",
       }) {
    // Naming Success, instead of merely ruling out Refusal, pins down the exact kind.
    EXPECT_EQ(NoticeKindOf(text), NoticeKind::Success) << text;
  }
}

}  // namespace
}  // namespace vantorel
