// Precompiled header for libraries that show windows.
#pragma once
#include "core.h"
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
