-- A group's deposit names all of its rooms, joined by ";": a hundred rooms do not fit the 400
-- characters the deposit journals had.
-- only: postgres
ALTER TABLE jd_yjb ALTER COLUMN fjh TYPE VARCHAR(2000);
GO
-- only: postgres
ALTER TABLE jd_yhjz ALTER COLUMN fjh TYPE VARCHAR(2000);
GO
