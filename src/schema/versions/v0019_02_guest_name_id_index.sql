-- The VIP profile's take-over reads every record of one person: the guests of one name and ID
-- number. A common name has a thousand records or more; the name and ID number together find
-- the person's own at once.
CREATE INDEX ix_客人信息表_姓名_证件号码 ON 客人信息表(姓名, 证件号码);
GO
