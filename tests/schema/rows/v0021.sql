-- A version-20 database in use: member levels, each with its own number and name.
INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES ('01', '金卡', '100', 8.50);
GO
INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES ('02', '银卡', '0', 9.00);
GO
