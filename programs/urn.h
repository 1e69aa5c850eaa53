// SPDX-License-Identifier: GPL-3.0-or-later
// Program 7's binomial coefficient, shared by its models.
#pragma once

// n over k as a real, built as the running product ((n - i) * r) / (i + 1);
// 1 for k <= 0. For n < k it prints an error line on the console and gives 0.
double BinomialCoefficient(int n, int k);
