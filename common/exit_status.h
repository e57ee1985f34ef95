// Exit statuses of both programs.
#pragma once

namespace dialsheet {

constexpr int kStatusDone = 0;
constexpr int kStatusCannotStart = 1;  // an input is missing or an output cannot be created
constexpr int kStatusUsage = 2;        // an argument the program does not know; nothing was touched
constexpr int kStatusFailed = -1;      // a read, write or close failed part-way

}  // namespace dialsheet
