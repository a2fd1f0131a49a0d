-- A deposit names every room of the check-in, joined by ";": a list of many rooms is longer
-- than the 36 characters the deposit journals first had.
-- only: postgres
ALTER TABLE jd_yjb ALTER COLUMN fjh TYPE VARCHAR(400);
GO
-- only: postgres
ALTER TABLE jd_yhjz ALTER COLUMN fjh TYPE VARCHAR(400);
GO
