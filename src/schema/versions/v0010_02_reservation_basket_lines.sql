-- A basket line (入住临时表) says which window put it there: '0' a check-in, '1' a reservation.
-- A check-in and a reservation of the same guest each complete and empty their own lines; a
-- room in a line of either kind is still left out of every free-room list.
-- only: sqlite, postgres
ALTER TABLE 入住临时表 ADD COLUMN yd VARCHAR(1) NOT NULL DEFAULT '0';
GO
-- only: sqlserver
ALTER TABLE 入住临时表 ADD yd VARCHAR(1) NOT NULL DEFAULT '0';
GO
