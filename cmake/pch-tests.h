// The tests' and benchmarks' precompiled header: the program's, and QtTest
// (parsing QtTest was about a third of a test source's compile).
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <QtTest>
#endif
