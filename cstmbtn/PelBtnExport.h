#pragma once

#include <QtCore/qglobal.h>

// The button library is loaded by every form of the main program; only what is marked here is
// visible outside it.
#if defined(PELBTN_LIBRARY)
#define PELBTN_EXPORT Q_DECL_EXPORT
#else
#define PELBTN_EXPORT Q_DECL_IMPORT
#endif
