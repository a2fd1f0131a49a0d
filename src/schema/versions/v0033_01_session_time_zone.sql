-- What every session of the program takes from its database as it connects: the time zone of
-- the one clock all PCs of the hotel read, the zone of the session that made the table. The
-- embedded database reads the PC's own clock.
-- only: postgres
CREATE TABLE db_session_settings (name VARCHAR(64) PRIMARY KEY, value VARCHAR(200) NOT NULL)
GO
-- only: postgres
INSERT INTO db_session_settings (name, value) VALUES ('TimeZone', current_setting('TimeZone'))
GO
