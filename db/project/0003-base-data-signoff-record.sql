-- A signature names the version of the record it signs, besides its id (0 for kinds without versions).
ALTER TABLE SIGNOFF ADD COLUMN OBJVERSION INTEGER;
