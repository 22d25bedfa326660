#!/usr/bin/env python3
"""Writes tests/data/ledger/script.txt: a long scripted game for the regression ledger.

The script plays a few hundred months through many console commands; its output, committed as expected.txt,
is replayed by the ledger test. After a deliberate change of behaviour, regenerate with
tools/update-ledger.sh and review the diff.
"""
import random
import sys

rng = random.Random(20261222)
out = []
w = out.append

w("# Regression ledger: a long game with a fixed seed (see tools/make-ledger-script.py).")
w("shown PlayerNamePanel")
w("call PlayerNamePanel.ChangeName")
w("notices")
w("type PlayerNamePanel.textField Ledger Läufer")
w("call PlayerNamePanel.ChangeName")
w("notices")
w("get Player_Name")
w("get Stocks_Owned_Price 0")
w("get Auction_Asset_Cost")
w("get Taxi_Cab_Income 20")
w("# Refusals in order before the gates are met.")
w("frame 1 4")
w("press GamePlay.NextMonthButton")
w("notices")
w("set Current_Job 1")
w("press GamePlay.NextMonthButton")
w("notices")
w("set Current_Home 1")
w("press GamePlay.NextMonthButton")
w("notices")
w("set Current_Clothes 1")
w("set GamePlay.DirectDepositPercent 10")

watch = ["Month", "Cash_in_Hand", "Cash_in_Bank", "GamePlay.TotalIncome", "GamePlay.TotalExpenses",
         "Followers", "Auction_Month", "Auction_Asset_Num", "Auction_Asset_Cost", "Bank_Interest_Rate",
         "Worked_Jobs", "History_Items 0"]

events = {
    6: ["set Current_Course 1", "set Current_Course_Time 3"],
    14: ["set Cars_Owned 0 true", "set Bikes_Owned 2 true"],
    20: ["set Health_Insurance true", "set Gym_Mem true"],
    30: ["set Course_Completed 15 true", "set Cameras_Owned 3 true", "set Social_Pics 5", "set Social_Videos 2"],
    40: ["set Course_Completed 9 true", "set Stocks_Owned 8 100", "set Stocks_Owned 12 40"],
    55: ["set Assets [\"0|250000|0.0125|no\",\"2|90000|0.009|yes\"]",
         "set Liabilities [\"2|60000|0.01|90000,0.009\"]"],
    70: ["set Taxi_Cab_Permit true", "set Taxi_Cab_Office_Owned 4 true", "set Taxi_Cab_Cars 4 12",
         "set Taxi_Cab_Garages 4 2"],
    85: ["set Home_Owned 5 true", "set Home_Owned 1 true", "set Current_Home 6"],
    100: ["set Home_Mortgage 1 true", "set Home_Liability 1 120000"],
    60: ["set Cash_in_Hand 400000"],
    120: ["set Current_Job 21", "set GamePlay.DirectDepositPercent 50"],
    150: ["set RareItems_Owned 0 true", "set Planes_Owned 1 true", "set Current_Food 2"],
    200: ["set Current_Job 0"],
    240: ["set Current_Job 34", "set Cash_in_Bank 2500000"],
    260: ["set Current_Job 38"],
    263: ["set Current_Job 30"],
    280: ["set Current_Job 44"],
}

for month in range(1, 301):
    for cmd in events.get(month, []):
        w(cmd)
    w("frame 1 6")
    w("press GamePlay.NextMonthButton")
    w("notices")
    if month % 10 == 0:
        for name in watch:
            w("get " + name)
        w("get Stocks_Owned_Price " + str(rng.randrange(18)))
        w("text GamePlay.TotalCash")
        w("text GamePlay.Profit")
    if month % 37 == 0:
        w("back")
        w("get GamePlay.LastPanelOn")
        w("call GamePlay.StocksPrices")
        w("get Stocks_Owned_Price 17")

w("# Error answers are part of the protocol too.")
w("get No_Such_Field")
w("set Cars_Owned [true]")
w("call GamePlay.NoSuchCommand")
w("press GamePlay.Date")
w("get History_Items")
w("quit")

with open(sys.argv[1] if len(sys.argv) > 1 else "tests/data/ledger/script.txt", "w", encoding="utf-8") as f:
    f.write("\n".join(out) + "\n")
