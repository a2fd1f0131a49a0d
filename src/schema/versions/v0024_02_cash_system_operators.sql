-- The operators of the sauna's cash system (the restaurant's database has its own), written by
-- that system and only read here.
CREATE TABLE A_OPERLOGIN (
    opername VARCHAR(20)
);
GO
