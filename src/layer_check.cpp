// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing of its own: the module's archive is linked whole beside it to prove the module needs
// no symbol from outside its allowed dependencies.
