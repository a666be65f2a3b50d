' conversion
##