// Customers: their arrival, their orders, their patience, and the troublesome
// customer of quest 17.
#pragma once

// Frames between two customers on this day, at least 2.
int CustomerArrivalInterval();
// Lets a customer in when the day's arrival interval comes round (from 9:00).
int CheckCustomerArrival();
// Seats a new customer with an order at the first free place.
int SpawnCustomer();
// The tutorial's wave of customers.
int SpawnTutorialCustomers();
// Customers wait; one who has waited too long leaves.
int UpdatePatience();
// Selling a group-1 product while the troublemaker waits costs sales.
int CheckTroublemakerPenalty();
// The four counter places with their patience bars and orders.
int DrawCustomerPanel();
