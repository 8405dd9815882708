#pragma once
#include "cmake/pch_core.h"
#include <QApplication>
#include <QPainter>
#include <QWidget>

