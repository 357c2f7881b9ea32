-- A vial knows how much sample it was made from and the factor by which it was diluted; quantitation
-- reports the undiluted sample. A vial stored before knows neither: one of each.
ALTER TABLE VIAL ADD COLUMN SAMPLEAMOUNT DOUBLE PRECISION NOT NULL DEFAULT 1;
ALTER TABLE VIAL ADD COLUMN DILUTION DOUBLE PRECISION NOT NULL DEFAULT 1;
