-- The level list, its dialogs and deletion find a level by its number, and accounts hold their
-- level by name: neither may stand twice.
CREATE UNIQUE INDEX ux_xy_hysz_hydjbh ON xy_hysz (hydjbh);
GO
CREATE UNIQUE INDEX ux_xy_hysz_hydj ON xy_hysz (hydj);
GO
