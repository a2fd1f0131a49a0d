-- Readers find a cash point and a room type's hourly fee by name, blanks around it ignored.
CREATE UNIQUE INDEX ux_u_syd_syd ON u_syd ((TRIM(syd))) WHERE TRIM(syd) <> '';
GO
CREATE UNIQUE INDEX ux_jd_zdjbfgz_gg ON jd_zdjbfgz ((TRIM(gg))) WHERE TRIM(gg) <> '';
GO
