#pragma once
#include "cmake/pch_core.h"

#include <QTest>
#include <gtest/gtest.h>
