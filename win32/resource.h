/*
 * Defines a resource number as a macro, usable from resource scripts too.
 */
#pragma once

#define IDI_PASTREL 1
