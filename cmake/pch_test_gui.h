#pragma once
#include "cmake/pch_gui.h"
#include <QTest>
#include <gtest/gtest.h>
