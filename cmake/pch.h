// Precompiled Qt headers shared by every target of the project, and the
// three core headers nearly every source includes (their templates are then
// instantiated once, in the header, instead of in every source).
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "core/Db.h"
#include "core/UnitOfWork.h"
#include "core/AppState.h"
#endif
